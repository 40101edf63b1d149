// SPDX-License-Identifier: Apache-2.0
#pragma once
// A module pattern drawn as plain bars (no digits, every bar the same length)
// between white quiet zones, and read back with zbarimg.
#include <memory>
#include <string>

#include "platform/Bitmap.h"

// pixelsPerModule columns per module, height rows; quietLeft and quietRight
// white modules either side, and a white border of the same width above and
// below the bars. The picture is in the 24-bit format.
std::unique_ptr<TBitmap> DrawPlainBars(const std::string& modules, int quietLeft, int quietRight,
                                       int pixelsPerModule = 3, int height = 150);

// What zbarimg reports for the picture file, one "TYPE:TEXT" per line (in
// the order zbarimg prints them), with UPC-A, UPC-E, ISBN-13 and both
// add-ons enabled; "" when it finds nothing.
std::string ZbarRead(const std::string& pictureFile);
