// SPDX-License-Identifier: Apache-2.0
// Each fill becomes one FreeType outline in 26.6 pixels, rendered in spans
// of coverage and laid over the picture in its colour, in painting order.
#include "formats/vector/SymbolRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "formats/vector/SymbolScene.h"
#include "platform/SysUtils.h"

namespace {

// FreeType's outlines count their points in a short.
constexpr std::size_t kMostPoints = 32000;

FT_Library Rasteriser() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

class RasterCanvas final : public VectorCanvas {
 public:
  explicit RasterCanvas(TBitmap& picture) : picture_(picture) {}

  void FillQuads(const PaintColour& colour, std::span<const Quad> quads) override {
    if (quads.empty()) return;
    const int w = picture_.Width(), h = picture_.Height();
    double left = w, top = h, right = 0, bottom = 0;
    for (const Quad& q : quads)
      for (const DevicePoint& p : q.corner)
        left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
        bottom = std::max(bottom, p.y);
    area_.x0 = std::max(0, static_cast<int>(std::floor(left)));
    area_.x1 = std::min(w, static_cast<int>(std::ceil(right)));
    area_.y0 = std::max(0, static_cast<int>(std::floor(top)));
    area_.y1 = std::min(h, static_cast<int>(std::ceil(bottom)));
    if (area_.x0 >= area_.x1 || area_.y0 >= area_.y1) return;
    coverage_.assign(static_cast<std::size_t>(area_.x1 - area_.x0) * (area_.y1 - area_.y0), 0.0f);
    for (const Quad& q : quads) {
      if (q.Upright()) {
        AddRectangle(std::min(q.corner[0].x, q.corner[2].x), std::min(q.corner[0].y, q.corner[2].y),
                     std::max(q.corner[0].x, q.corner[2].x), std::max(q.corner[0].y, q.corner[2].y));
      } else {
        AddQuad(q);
      }
    }
    LayOn(colour);
  }

  void FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) override {
    for (const PlacedGlyph& g : glyphs) {
      const GlyphOutline& outline = *g.outline;
      if (points_.size() + outline.points.size() > kMostPoints) Render(colour);
      std::size_t at = 0;
      const auto point = [&](char tag) {
        const OutlinePoint p = outline.points[at++];
        Add({g.origin.x + p.x / 256.0, g.origin.y + p.y / 256.0}, tag);
      };
      for (GlyphOutline::Op op : outline.ops) {
        switch (op) {
          case GlyphOutline::Op::Move: point(FT_CURVE_TAG_ON); break;
          case GlyphOutline::Op::Line: point(FT_CURVE_TAG_ON); break;
          case GlyphOutline::Op::Curve:
            point(FT_CURVE_TAG_CUBIC), point(FT_CURVE_TAG_CUBIC), point(FT_CURVE_TAG_ON);
            break;
          case GlyphOutline::Op::Close:
            // FreeType closes every contour itself.
            contours_.push_back(static_cast<short>(points_.size() - 1));
            break;
        }
      }
    }
    Render(colour);
  }

 private:
  void Add(DevicePoint p, char tag) {
    points_.push_back({std::lround(p.x * 64), std::lround(p.y * 64)});
    tags_.push_back(tag);
  }

  struct Paint {
    TBitmap* picture;
    std::uint8_t bgr[3];
  };

  // Rows of FreeType's y are the picture's rows as they are: the outline is
  // simply read upside down, which the non-zero rule does not mind.
  static void Spans(int y, int count, const FT_Span* spans, void* user) {
    auto* paint = static_cast<Paint*>(user);
    if (y < 0 || y >= paint->picture->Height()) return;
    std::uint8_t* row = paint->picture->ScanLine(y);
    for (int i = 0; i < count; ++i) {
      const int coverage = spans[i].coverage;
      std::uint8_t* p = row + 3 * spans[i].x;
      for (int x = 0; x < spans[i].len; ++x, p += 3)
        for (int k = 0; k < 3; ++k)
          p[k] = static_cast<std::uint8_t>((p[k] * (255 - coverage) + paint->bgr[k] * coverage + 127) / 255);
    }
  }

  void Render(const PaintColour& colour) {
    if (!contours_.empty()) {
      FT_Outline outline{};
      outline.n_points = static_cast<short>(points_.size());
      outline.n_contours = static_cast<short>(contours_.size());
      outline.points = points_.data();
      outline.tags = tags_.data();
      outline.contours = contours_.data();
      outline.flags = FT_OUTLINE_NONE;
      Paint paint{&picture_, {GetBValue(colour.rgb), GetGValue(colour.rgb), GetRValue(colour.rgb)}};
      FT_Raster_Params params{};
      params.source = &outline;
      params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
      params.gray_spans = Spans;
      params.user = &paint;
      params.clip_box = {0, 0, picture_.Width(), picture_.Height()};
      if (!Rasteriser() || FT_Outline_Render(Rasteriser(), &outline, &params) != 0)
        throw Exception("Cannot draw the vector picture in pixels");
    }
    points_.clear();
    tags_.clear();
    contours_.clear();
  }

  // The fills' coverage is added up over the area they cover, then laid on
  // at once, as one path of them all would be filled: rectangles along the
  // axes (most of a symbol) by the exact area they cover of each pixel, other
  // quadrilaterals (a turned symbol) exactly across and in 4 rows a pixel down.
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  float* Row(int y) { return coverage_.data() + static_cast<std::size_t>(y - area_.y0) * (area_.x1 - area_.x0); }

  // Adds weight for the stretch [from, to) of row y, each pixel by how much of it lies within.
  void AddSpan(int y, double from, double to, float weight) {
    from = std::max(from, static_cast<double>(area_.x0)), to = std::min(to, static_cast<double>(area_.x1));
    if (from >= to) return;
    float* row = Row(y) - area_.x0;
    const int first = static_cast<int>(std::floor(from)), last = static_cast<int>(std::ceil(to)) - 1;
    if (first == last) {
      row[first] += weight * static_cast<float>(to - from);
      return;
    }
    row[first] += weight * static_cast<float>(first + 1 - from);
    for (int x = first + 1; x < last; ++x) row[x] += weight;
    row[last] += weight * static_cast<float>(to - last);
  }

  void AddRectangle(double x0, double y0, double x1, double y1) {
    const int first = std::max(area_.y0, static_cast<int>(std::floor(y0)));
    const int last = std::min(area_.y1, static_cast<int>(std::ceil(y1)));
    for (int y = first; y < last; ++y)
      AddSpan(y, x0, x1, static_cast<float>(std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0)));
  }

  void AddQuad(const Quad& q) {
    constexpr int kRows = 4;
    double low = q.corner[0].y, high = low;
    for (const DevicePoint& p : q.corner) low = std::min(low, p.y), high = std::max(high, p.y);
    const int first = std::max(area_.y0, static_cast<int>(std::floor(low)));
    const int last = std::min(area_.y1, static_cast<int>(std::ceil(high)));
    for (int y = first; y < last; ++y)
      for (int r = 0; r < kRows; ++r) {
        const double at = y + (r + 0.5) / kRows;
        double from = 0, to = 0;
        bool crossed = false;
        for (int i = 0; i < 4; ++i) {  // a convex outline: the row meets it in one stretch
          const DevicePoint a = q.corner[i], b = q.corner[(i + 1) % 4];
          if ((a.y <= at) == (b.y <= at)) continue;
          const double x = a.x + (at - a.y) * (b.x - a.x) / (b.y - a.y);
          from = crossed ? std::min(from, x) : x, to = crossed ? std::max(to, x) : x;
          crossed = true;
        }
        if (crossed) AddSpan(y, from, to, 1.0f / kRows);
      }
  }

  void LayOn(const PaintColour& colour) {
    const std::uint8_t bgr[3] = {GetBValue(colour.rgb), GetGValue(colour.rgb), GetRValue(colour.rgb)};
    const int span = area_.x1 - area_.x0;
    for (int y = area_.y0; y < area_.y1; ++y) {
      const float* row = Row(y);
      std::uint8_t* p = picture_.ScanLine(y) + 3 * area_.x0;
      for (int x = 0; x < span; ++x, p += 3) {
        const int c = static_cast<int>(std::min(row[x], 1.0f) * 255 + 0.5f);
        if (c == 255) {
          p[0] = bgr[0], p[1] = bgr[1], p[2] = bgr[2];
        } else if (c > 0) {
          for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * (255 - c) + bgr[k] * c + 127) / 255);
        }
      }
    }
  }

  Area area_;
  TBitmap& picture_;
  std::vector<float> coverage_;
  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<short> contours_;
};

}  // namespace

std::unique_ptr<TBitmap> RasteriseSymbol(const SymbolDescription& d, const VectorStyle& style, double dotsPerInch) {
  const double scale = dotsPerInch / 72.0;
  const PageSize page = VectorPageSize(d, style);
  // Pictures stop at 32767 pixels a side.
  const double wide = std::ceil(page.width * scale - 1e-9), high = std::ceil(page.height * scale - 1e-9);
  if (!(wide <= 32767 && high <= 32767))
    throw Exception("The vector picture is too large to read back at " + std::to_string(std::lround(dotsPerInch)) +
                    " dpi");
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  picture->SetSize(static_cast<int>(wide), static_cast<int>(high));
  if (picture->Empty()) return picture;
  for (int y = 0; y < picture->Height(); ++y)  // white paper beneath what is transparent
    std::fill_n(picture->ScanLine(y), static_cast<std::size_t>(picture->Width()) * 3, std::uint8_t{255});
  RasterCanvas canvas(*picture);
  HeldGlyphs held;
  DrawSymbol(canvas, d, style, Placement{0, 0, scale, PagePatch(0, 0, wide, high)}, held);
  return picture;
}
