#pragma once
// Reads a picture back with a real barcode decoder (zxing-cpp).
#include <string>

class TBitmap;

// The text of the EAN-13 symbol found in the picture, or "" if none is found.
std::string DecodeEan13(const TBitmap& picture);
