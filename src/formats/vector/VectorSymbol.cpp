// SPDX-License-Identifier: Apache-2.0
// Each format's writer for one symbol, and its read-back in pixels.
#include "formats/vector/VectorSymbol.h"

#include "formats/vector/EpsFile.h"
#include "formats/vector/PdfDocument.h"
#include "formats/vector/SvgFile.h"
#include "formats/vector/SymbolRasteriser.h"

namespace {

std::vector<std::uint8_t> WritePdf(const SymbolDescription& d, const VectorStyle& style) {
  std::vector<std::uint8_t> bytes;
  PdfDocument document([&](std::span<const std::uint8_t> part) {
    bytes.insert(bytes.end(), part.begin(), part.end());
    return true;
  });  // plain: compressing one symbol's page saves 2 of 10.5 KB for 75% more work
  const PageSize page = VectorPageSize(d, style);
  document.BeginPage(page.width, page.height);
  DrawSymbol(document.Page(), d, style, Placement{0, 0, 1, PagePatch(0, 0, page.width, page.height)}, document.Held());
  document.Finish();
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> WriteVectorSymbol(const SymbolDescription& d, const VectorStyle& style, VectorFormat format) {
  switch (format) {
    case VectorFormat::Svg: return WriteSvg(d, style);
    case VectorFormat::Pdf: return WritePdf(d, style);
    case VectorFormat::Eps: break;
  }
  return WriteEps(d, style);
}

std::unique_ptr<TBitmap> RasteriseVectorSymbol(const SymbolDescription& d, const VectorStyle& style,
                                               double dotsPerInch) {
  return RasteriseSymbol(d, style, dotsPerInch);
}
