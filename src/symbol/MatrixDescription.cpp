// SPDX-License-Identifier: Apache-2.0
// A module matrix as bars, and its text lines measured and centred below it.
#include "symbol/MatrixDescription.h"

#include <algorithm>
#include <cmath>

#include "platform/FontRaster.h"

namespace {

// The size text is measured at: large enough that whole-pixel advances are exact to a fraction of a percent.
constexpr int kMeasuringPixels = 512;
constexpr double kLineAdvance = 1.2;  // from one line's baseline to the next, in ems
constexpr double kTextGap = 2;        // modules

}  // namespace

double TextWidthInEms(const std::string& family, const std::string& text) {
  const auto font = GetSizedFont(family, kMeasuringPixels);
  double width = 0;
  for (char c : text) width += font->GlyphFor(static_cast<unsigned char>(c)).advance;
  return width / kMeasuringPixels;
}

void AddMatrixBars(std::vector<SymbolBar>& bars, const ModuleMatrix& matrix, double left, double top, double size) {
  // Each row's runs of dark modules; a run right below one of the same
  // columns makes that one a row taller, so that a block is one rectangle.
  struct Open {
    int start, end;
    std::size_t bar;
  };
  std::vector<Open> above, here;
  for (int row = 0; row < matrix.rows; ++row) {
    here.clear();
    std::size_t next = 0;  // the first run above not yet passed
    for (int column = 0; column < matrix.columns;) {
      if (!matrix.Dark(row, column)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < matrix.columns && matrix.Dark(row, column)) ++column;
      while (next < above.size() && above[next].start < start) ++next;
      if (next < above.size() && above[next].start == start && above[next].end == column) {
        bars[above[next].bar].height += size;
        here.push_back({start, column, above[next].bar});
      } else {
        here.push_back({start, column, bars.size()});
        bars.push_back({left + start * size, top + row * size, (column - start) * size, size, false});
      }
    }
    std::swap(above, here);
  }
}

SymbolDescription DescribeMatrixSymbol(const ModuleMatrix& matrix, double quietZone,
                                       const std::vector<std::string>& lines, const SymbolStyle& style) {
  SymbolDescription d;
  d.fontFamily = style.fontFamily;
  d.fontEm = kMatrixTextEm;
  d.fontPoints = 0;
  const double symbolWidth = matrix.columns + 2 * quietZone, symbolHeight = matrix.rows + 2 * quietZone;
  const bool text = style.text && !lines.empty();
  double textWidth = 0;
  if (text)
    for (const std::string& line : lines) textWidth = std::max(textWidth, TextWidthInEms(style.fontFamily, line));
  // Two modules' margin each side of the text; the symbol on whole modules.
  d.width = std::ceil(std::max(symbolWidth, text ? textWidth * kMatrixTextEm + 4 : 0));
  const double left = std::floor((d.width - symbolWidth) / 2);
  AddMatrixBars(d.bars, matrix, left + quietZone, quietZone);
  d.quietLeft = left + quietZone;
  d.quietRight = d.width - d.quietLeft - matrix.columns;
  d.height = symbolHeight;
  if (text) {
    // The lines begin at least kTextGap modules below the symbol: a Data
    // Matrix's quiet zone of one module alone would crowd them against it.
    const double top = std::max(symbolHeight, quietZone + matrix.rows + kTextGap);
    for (std::size_t i = 0; i < lines.size(); ++i)
      d.texts.push_back({lines[i], d.width / 2,
                         top + kMatrixTextEm * (kDigitRise + kLineAdvance * static_cast<double>(i)),
                         TextAnchor::BaselineCentre});
    d.height = top + kMatrixTextEm * (kLineAdvance * static_cast<double>(lines.size()) - 0.2) + 1;
  }
  return d;
}

double MatrixQuietZone(const SymbolDescription& d, const ModuleMatrix& matrix, double quietZone) {
  const double bottom = quietZone + matrix.rows;
  double below = d.height - bottom;
  for (const SymbolText& t : d.texts) below = std::min(below, t.y - kDigitRise * d.fontEm * t.size - bottom);
  return std::min({d.quietLeft, d.quietRight, quietZone, below});
}
