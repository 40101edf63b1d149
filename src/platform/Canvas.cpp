// SPDX-License-Identifier: Apache-2.0
// TCanvas: lines, filled rectangles and text on an opaque cell.
#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/FontRaster.h"
#include "platform/SysUtils.h"

namespace {

std::shared_ptr<const SizedFont> FontOf(const TFont& font) {
  if (font.Height != 0) {
    const long pixels = std::labs(static_cast<long>(font.Height));  // INT_MIN too
    if (pixels > kMaxFontPixels)
      throw EFontError("Font height of " + std::to_string(pixels) + " pixels cannot be drawn (" +
                       std::to_string(kMinFontPixels) + " to " + std::to_string(kMaxFontPixels) + ")");
    return GetSizedFont(font.Name, static_cast<int>(pixels));
  }
  const int pixels = FontPixelsForPoints(font.Size);
  if (pixels < kMinFontPixels || pixels > kMaxFontPixels)
    throw EFontError("Font size " + std::to_string(font.Size) + " cannot be drawn: it must give " +
                     std::to_string(kMinFontPixels) + " to " + std::to_string(kMaxFontPixels) + " pixels");
  return GetSizedFont(font.Name, pixels);
}

// Ink over background in proportion to the glyph's coverage, rounded.
std::uint8_t Blend(std::uint8_t background, std::uint8_t ink, unsigned coverage) {
  return static_cast<std::uint8_t>((background * (255u - coverage) + ink * coverage + 127u) / 255u);
}

// The text's cell: the glyphs' advances wide, ascent plus descent high.
TSize CellOf(const SizedFont& font, const std::string& text) {
  TSize size{0, font.Ascent() + font.Descent()};
  for (unsigned char ch : text) size.cx += font.GlyphFor(ch).advance;
  return size;
}

}  // namespace

void TCanvas::LineTo(int x, int y) {
  const int bpp = bitmap_.BytesPerPixel();
  const std::uint8_t b = GetBValue(Pen.Color), g = GetGValue(Pen.Color), r = GetRValue(Pen.Color);
  auto plot = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= bitmap_.Width() || py >= bitmap_.Height()) return;
    std::uint8_t* p = bitmap_.ScanLine(py) + static_cast<std::size_t>(px) * bpp;
    p[0] = b;
    p[1] = g;
    p[2] = r;
  };
  // Bresenham from the pen position, stopping before the end point.
  const int dx = std::abs(x - penX_), sx = penX_ < x ? 1 : -1;
  const int dy = -std::abs(y - penY_), sy = penY_ < y ? 1 : -1;
  int err = dx + dy, px = penX_, py = penY_;
  while (px != x || py != y) {
    plot(px, py);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      px += sx;
    }
    if (e2 <= dx) {
      err += dx;
      py += sy;
    }
  }
  penX_ = x;
  penY_ = y;
}

void TCanvas::FillRect(const TRect& rect) {
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, bitmap_.Width());
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, bitmap_.Height());
  if (left >= right || top >= bottom) return;
  const int bpp = bitmap_.BytesPerPixel();
  std::uint8_t pixel[4] = {GetBValue(Brush.Color), GetGValue(Brush.Color), GetRValue(Brush.Color), 0};
  // Fill the first row pixel by pixel, then copy it to the others.
  std::uint8_t* first = bitmap_.ScanLine(top) + static_cast<std::size_t>(left) * bpp;
  for (int x = left; x < right; ++x) std::copy(pixel, pixel + bpp, first + static_cast<std::size_t>(x - left) * bpp);
  const std::size_t bytes = static_cast<std::size_t>(right - left) * bpp;
  for (int y = top + 1; y < bottom; ++y)
    std::copy(first, first + bytes, bitmap_.ScanLine(y) + static_cast<std::size_t>(left) * bpp);
}

TSize TCanvas::TextExtent(const std::string& text) { return CellOf(*FontOf(Font), text); }

int TCanvas::TextAscent() { return FontOf(Font)->Ascent(); }

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const auto font = FontOf(Font);
  const TSize extent = CellOf(*font, text);
  const bool opaque = Brush.Style != bsClear;
  if (opaque) FillRect(Rect(x, y, x + extent.cx, y + extent.cy));

  const int bpp = bitmap_.BytesPerPixel();
  const std::uint8_t ink[3] = {GetBValue(Font.Color), GetGValue(Font.Color), GetRValue(Font.Color)};
  const std::uint8_t cell[3] = {GetBValue(Brush.Color), GetGValue(Brush.Color), GetRValue(Brush.Color)};
  const int cellRight = x + extent.cx, cellBottom = y + extent.cy;
  // Inside the cell the background is the cell colour, so each coverage value
  // gives one colour: worked out once per text, on first use.
  std::array<std::array<std::uint8_t, 3>, 256> onCell;
  std::bitset<256> known;
  const int baseline = y + font->Ascent();
  int penX = x;
  for (unsigned char ch : text) {
    const Glyph& glyph = font->GlyphFor(ch);
    const int gx = penX + glyph.left, gy = baseline - glyph.top;
    const int r0 = std::max(0, -gy), r1 = std::min(glyph.rows, bitmap_.Height() - gy);
    const int c0 = std::max(0, -gx), c1 = std::min(glyph.width, bitmap_.Width() - gx);
    for (int r = r0; r < r1; ++r) {
      const std::uint8_t* cov = glyph.coverage.data() + static_cast<std::size_t>(r) * glyph.width;
      std::uint8_t* row = bitmap_.ScanLine(gy + r);
      const bool rowInCell = gy + r >= y && gy + r < cellBottom;
      for (int c = c0; c < c1; ++c) {
        const unsigned a = cov[c];
        if (a == 0) continue;
        std::uint8_t* p = row + static_cast<std::size_t>(gx + c) * bpp;
        if (opaque && rowInCell && gx + c >= x && gx + c < cellRight) {
          if (!known[a]) {
            for (int k = 0; k < 3; ++k) onCell[a][k] = Blend(cell[k], ink[k], a);
            known.set(a);
          }
          std::memcpy(p, onCell[a].data(), 3);
        } else {
          // The rare overhang outside the cell (and every glyph on a clear
          // brush) blends with what is there.
          for (int k = 0; k < 3; ++k) p[k] = Blend(p[k], ink[k], a);
        }
      }
    }
    penX += glyph.advance;
  }
}
