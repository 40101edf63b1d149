// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol description drawn by cairo: as an SVG, PDF or EPS file whose page
// is the symbol's physical size, or as pixels at a resolution (to read a
// vector file back as a scanner would).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "symbol/SymbolDescription.h"

enum class VectorFormat { Svg, Pdf, Eps };

struct VectorStyle {
  double moduleMillimetres = 25.4 * 2 / 96;  // the X-dimension
  double angle = 0;                          // degrees clockwise; quarter turns are exact
  TColor ink = clBlack;
  TColor background = clWhite;
  bool transparent = false;  // no background at all
  TColor fill = clBlack;     // the page around a symbol turned by other than a quarter turn
  bool invert = false;       // every colour replaced by its complement
};

// The file's bytes. Bars are rectangles on module boundaries, the digits are
// glyphs of the description's font (embedded in PDF and EPS). Raises
// EFontError when the font cannot be found, Exception when cairo fails.
std::vector<std::uint8_t> WriteVectorSymbol(const SymbolDescription& description, const VectorStyle& style,
                                            VectorFormat format);

// The same drawing as pixels at dotsPerInch, on white where it is
// transparent, in the 24-bit format.
std::unique_ptr<TBitmap> RasteriseVectorSymbol(const SymbolDescription& description, const VectorStyle& style,
                                               double dotsPerInch);

// The page's size in points (1/72 inch) for the style's angle.
struct PageSize {
  double width = 0, height = 0;
};
PageSize VectorPageSize(const SymbolDescription& description, const VectorStyle& style);
