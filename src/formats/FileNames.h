// SPDX-License-Identifier: Apache-2.0
#pragma once
// The names of the files a code's symbol is written to.
#include <string>
#include <string_view>

#include "formats/Drawing.h"
#include "symbol/MatrixCode.h"
#include "symbol/RetailCode.h"

namespace formats {

// The file name of a code's picture: the code and the extension. Only a code
// that became a picture is named, and such a code is 13 ASCII digits, so the
// name holds no '/' and does not start with '.'. Anything else raises
// Exception rather than name a file outside the output directory.
// With an add-on (2 or 5 digits), the name is CODE+ADDON and the extension.
std::string PictureFileName(std::string_view code, PictureFormat format, std::string_view addOn = {});

// The file name of a code of another retail type: TYPE-DIGITS, the add-on
// as above, and the extension (e.g. "upca-036000291452.png"): the digits
// its symbol carries, so that no two types share a name.
std::string RetailPictureFileName(const RetailCode& code, PictureFormat format, std::string_view addOn = {});

// The file name of a 2D code: TYPE, the digits of its first element when
// they are digits alone (the GTIN, the SSCC), and 12 hex digits of a hash of
// the data encoded, e.g. "datamatrix-09520123456788-3f2a9c1b7d4e.png":
// nothing of the text but digits, so that no name leaves its folder, starts
// with '.' or grows long, and different data get different names.
std::string MatrixPictureFileName(const MatrixCode& code, PictureFormat format);

// The dual label's: the linear type, '+', then as above with the add-on in
// the hash, e.g. "ean13+datamatrix-04370148114997-9c1b7d4e3f2a.png".
std::string DualPictureFileName(const RetailCode& code, std::string_view addOn, const MatrixCode& matrix,
                                PictureFormat format);

}  // namespace formats
