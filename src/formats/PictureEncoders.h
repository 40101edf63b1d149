// SPDX-License-Identifier: Apache-2.0
#pragma once
// The picture files quillorin-cli writes, built in memory so that they can go
// through WriteFileReplacing (a failure leaves no partial file) or to a pipe.
#include <cstdint>
#include <vector>

#include "formats/Drawing.h"

class TBitmap;

namespace formats {

// The PNG file of a 24-bit picture: 8-bit grey levels when every pixel is
// grey, else an 8-bit palette when it has at most 256 colours, else 8-bit RGB
// as libpng writes it by default; read back, every pixel is the picture's.
// No alpha, no interlacing, and a pHYs chunk of 3780 pixels per metre (96
// dots per inch, as in the BMP) unless another resolution is given. Raises
// Exception if libpng fails.
std::vector<std::uint8_t> EncodePng(const TBitmap& picture, int pixelsPerMetre = 3780);

// EncodeBmp or EncodePng, at the resolution given.
std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format, int pixelsPerMetre = 3780);

}  // namespace formats
