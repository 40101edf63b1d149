// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads a picture back with a real barcode decoder (zxing-cpp), as a scanner
// would: on white paper, upright or turned by a quarter or half turn.
#include <string>

class TBitmap;

// The text of the EAN-13 symbol found in the picture, or "" if none is found.
// The decoder accepts only symbols whose check digit is right.
std::string DecodeEan13(const TBitmap& picture);

// The thorough read alone (every line, every quarter turn), which
// DecodeEan13 falls back to when a quick look finds nothing.
std::string DecodeEan13Thorough(const TBitmap& picture);
