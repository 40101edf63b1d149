// SPDX-License-Identifier: Apache-2.0
// DrawEan13: the 210 x 75 picture of a module pattern and its digits.
#include "symbol/Layout.h"

#include "symbol/SymbolRaster.h"

std::unique_ptr<TBitmap> DrawEan13(const std::string& Pattern, const std::string& Code, TColor BarColor, int FontSize) {
  return RasteriseSymbol(DescribeSymbol(Pattern, Code, WindowStyle(FontSize)), 2, BarColor, clWhite);
}
