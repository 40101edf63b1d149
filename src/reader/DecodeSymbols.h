// SPDX-License-Identifier: Apache-2.0
#pragma once
// Every symbol zxing-cpp finds in a picture, 2D (Data Matrix, QR Code) and
// retail (EAN-13, EAN-8, UPC-A, UPC-E) alike, as a scanner reports them: on
// white paper, at any quarter turn.
#include <string>
#include <vector>

class TBitmap;

struct DecodedSymbol {
  std::string format;      // "DataMatrix", "QRCode", "EAN-13", "EAN-8", "UPC-A", "UPC-E"
  std::string symbology;   // the symbology identifier: "]d2" GS1 DataMatrix, "]Q1" QR Code, "]E0" EAN/UPC, ...
  std::string text;        // the data, a GS (0x1D) between GS1 fields where the symbol has FNC1
  std::string errorLevel;  // QR Code: the error correction level, "L", "M", "Q" or "H"
};

// In reading order (top to bottom, left to right).
std::vector<DecodedSymbol> DecodeSymbols(const TBitmap& picture);
