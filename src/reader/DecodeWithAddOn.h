// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads an EAN-13 symbol and the EAN-2 or EAN-5 add-on beside it back from a
// picture with zxing-cpp, on white paper, upright or turned.
#include <string>

class TBitmap;

// "CODE+ADDON" when the picture holds an add-on, "CODE" when it holds the
// symbol alone, "" when nothing is found.
std::string DecodeEan13WithAddOn(const TBitmap& picture);
