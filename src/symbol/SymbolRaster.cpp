// SPDX-License-Identifier: Apache-2.0
// Drawing a symbol description into pixels: bars band by band, then the text.
#include "symbol/SymbolRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Canvas.h"
#include "platform/FontRaster.h"
#include "platform/SysUtils.h"

int ModulesToPixels(double modules, int pixelsPerModule) {
  return static_cast<int>(std::floor(modules * pixelsPerModule + 0.5));
}

std::unique_ptr<TBitmap> RasteriseSymbol(const SymbolDescription& d, int N, TColor Ink, TColor Background,
                                         int barReduction) {
  auto px = [N](double m) { return ModulesToPixels(m, N); };
  auto picture = std::make_unique<TBitmap>();
  picture->SetWidth(px(d.width));
  picture->SetHeight(px(d.height));
  TCanvas& canvas = picture->Canvas();
  if (Background != clWhite) {  // a new picture is white already
    canvas.Brush.Color = Background;
    canvas.FillRect(Rect(0, 0, picture->Width(), picture->Height()));
  }

  // Bars drawn one by one are thousands of scattered writes; the same pixels
  // come from drawing one row of each band of rows that the same bars cross,
  // and copying that row down the band.
  // Each bar's pixel rows and columns, worked out once.
  struct Span {
    int top, bottom, left, right;
  };
  std::vector<Span> spans;
  spans.reserve(d.bars.size());
  std::vector<int> edges;
  edges.reserve(2 * d.bars.size());
  for (const SymbolBar& bar : d.bars) {
    spans.push_back({px(bar.top), px(bar.top + bar.height), px(bar.x) + barReduction / 2,
                     px(bar.x + bar.width) - (barReduction - barReduction / 2)});
    edges.push_back(std::clamp(spans.back().top, 0, picture->Height()));
    edges.push_back(std::clamp(spans.back().bottom, 0, picture->Height()));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Swept from the top: a band's bars are those begun by its first row and not yet ended (in any
  // order: they are all ink). Sorted in place: the library's callers may limit what it allocates.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
  std::vector<Span> active;
  std::size_t begun = 0;
  canvas.Brush.Color = Ink;
  for (auto it = edges.begin(); it != edges.end() && std::next(it) != edges.end(); ++it) {
    const int first = *it, end = *std::next(it);
    while (begun < spans.size() && spans[begun].top <= first) active.push_back(spans[begun++]);
    std::erase_if(active, [first](const Span& bar) { return bar.bottom <= first; });
    bool any = false;
    for (const Span& bar : active) {
      if (bar.bottom < end) continue;
      canvas.FillRect(Rect(bar.left, first, bar.right, first + 1));
      any = true;
    }
    if (!any) continue;
    for (int y = first + 1; y < end; ++y)
      std::memcpy(picture->ScanLine(y), picture->ScanLine(first), picture->Stride());
  }

  if (d.texts.empty()) return picture;
  // Text after all bars: an opaque cell large enough to reach a bar covers it.
  canvas.Font.Name = d.fontFamily;
  canvas.Font.Color = Ink;
  // size is a share of the description's em; most texts keep it whole.
  auto setFontSize = [&](double size) {
    if (d.fontPoints != 0 && N == 2) {
      canvas.Font.Size = static_cast<int>(std::lround(d.fontPoints * size));
      return;
    }
    const double em = std::round(d.fontEm * size * N);
    if (!(em >= kMinFontPixels && em <= kMaxFontPixels))
      throw EFontError(
          "The digits cannot be drawn " + std::to_string(static_cast<long long>(std::fmin(std::fmax(em, -1e9), 1e9))) +
          " pixels high: it must be " + std::to_string(kMinFontPixels) + " to " + std::to_string(kMaxFontPixels));
    canvas.Font.Height = static_cast<int>(em);
  };
  double size = 1;
  setFontSize(size);
  canvas.Brush.Color = Background;
  for (const SymbolText& t : d.texts) {
    if (t.size != size) setFontSize(size = t.size);
    canvas.Brush.Style = t.opaque ? bsSolid : bsClear;
    int x = px(t.x), y = px(t.y);
    if (t.anchor == TextAnchor::BaselineCentre) {
      x -= canvas.TextExtent(t.text).cx / 2;
      y -= canvas.TextAscent();
    }
    canvas.TextOut(x, y, t.text);
  }
  canvas.Brush.Style = bsSolid;
  return picture;
}
