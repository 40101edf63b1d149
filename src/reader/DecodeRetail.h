// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads any retail symbol (EAN-13, EAN-8, UPC-A, UPC-E, with an EAN-2 or
// EAN-5 add-on) back from a picture with zxing-cpp, as a scanner would: on
// white paper, upright or turned by a quarter or half turn.
#include <string>

class TBitmap;

struct DecodedRetail {
  std::string format;  // "EAN-13", "EAN-8", "UPC-A", "UPC-E"; "" when nothing is found
  std::string text;    // the symbol's digits as the decoder reports them
  std::string addOn;   // the add-on's digits, or ""
};

// The decoder accepts only symbols whose check digit is right.
DecodedRetail DecodeRetail(const TBitmap& picture);
