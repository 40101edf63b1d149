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
    for (const Quad& q : quads) {
      if (points_.size() + 4 > kMostPoints) Render(colour);
      for (const DevicePoint& p : q.corner) Add(p, FT_CURVE_TAG_ON);
      contours_.push_back(static_cast<short>(points_.size() - 1));
    }
    Render(colour);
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

  TBitmap& picture_;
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
