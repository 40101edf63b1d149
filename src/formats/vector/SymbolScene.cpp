// SPDX-License-Identifier: Apache-2.0
// The symbol's shapes in device space, with cairo's arithmetic: matrices
// composed and inverted as cairo does, every path point rounded to 1/256 of
// a device unit, rectangles as a corner and three steps, glyphs at the size
// and transform cairo's FreeType backend sets, their advances unhinted.
#include "formats/vector/SymbolScene.h"

#include <algorithm>
#include <cmath>

#include "platform/FontRaster.h"

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// x' = xx x + xy y + x0, y' = yx x + yy y + y0, as cairo_matrix_t.
struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};

// a, then b.
Affine Then(const Affine& a, const Affine& b) {
  return {a.xx * b.xx + a.yx * b.xy, a.xx * b.yx + a.yx * b.yy,        a.xy * b.xx + a.yy * b.xy,
          a.xy * b.yx + a.yy * b.yy, a.x0 * b.xx + a.y0 * b.xy + b.x0, a.x0 * b.yx + a.y0 * b.yy + b.y0};
}

DevicePoint Distance(const Affine& m, double dx, double dy) { return {m.xx * dx + m.xy * dy, m.yx * dx + m.yy * dy}; }

DevicePoint Point(const Affine& m, double x, double y) {
  const DevicePoint d = Distance(m, x, y);
  return {d.x + m.x0, d.y + m.y0};
}

Affine Inverse(Affine m) {
  if (m.xy == 0 && m.yx == 0) {
    m.x0 = -m.x0, m.y0 = -m.y0;
    if (m.xx != 1) m.xx = 1 / m.xx, m.x0 *= m.xx;
    if (m.yy != 1) m.yy = 1 / m.yy, m.y0 *= m.yy;
    return m;
  }
  const double det = m.xx * m.yy - m.yx * m.xy, s = 1 / det;
  return {m.yy * s, -m.yx * s, -m.xy * s, m.xx * s, (m.xy * m.y0 - m.yy * m.x0) * s, (m.yx * m.x0 - m.xx * m.y0) * s};
}

// cairo's fixed point: 1/256, ties to even.
double OnGrid(double v) { return std::nearbyint(v * 256) / 256; }
DevicePoint OnGrid(DevicePoint p) { return {OnGrid(p.x), OnGrid(p.y)}; }

// Quarter turns by their exact matrices: a cosine of 90 degrees computed is not 0.
struct Turn {
  bool quarter = false;
  int quarters = 0;    // 0..3 clockwise, when quarter
  double radians = 0;  // otherwise
};

Turn TurnOf(double angle) {
  Turn t;
  const double whole = std::fmod(angle, 360.0);
  if (whole == std::floor(whole) && std::fmod(whole, 90.0) == 0) {
    t.quarter = true;
    t.quarters = (static_cast<int>(whole / 90.0) % 4 + 4) % 4;
  } else {
    t.radians = angle * M_PI / 180.0;
  }
  return t;
}

struct Frame {
  PageSize page;
  Affine matrix;  // from the symbol's points to the page's
};

Frame FrameOf(double w, double h, double angle) {
  const Turn t = TurnOf(angle);
  if (t.quarter) {
    switch (t.quarters) {
      case 0: return {{w, h}, {1, 0, 0, 1, 0, 0}};
      case 1: return {{h, w}, {0, 1, -1, 0, h, 0}};
      case 2: return {{w, h}, {-1, 0, 0, -1, w, h}};
      default: return {{h, w}, {0, -1, 1, 0, 0, w}};
    }
  }
  const double c = std::cos(t.radians), s = std::sin(t.radians);
  const double xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  return {{maxX - minX, maxY - minY}, {c, s, -s, c, -minX, -minY}};
}

// What drawing knows at each step: the matrix to device space and its inverse.
struct Transform {
  Affine ctm, inverse;
};

// A rectangle as cairo paths one: the corner, then three steps, each rounded.
Quad RectangleOf(const Transform& t, double x, double y, double w, double h) {
  Quad q;
  q.corner[0] = OnGrid(Point(t.ctm, x, y));
  const DevicePoint steps[3] = {OnGrid(Distance(t.ctm, w, 0)), OnGrid(Distance(t.ctm, 0, h)),
                                OnGrid(Distance(t.ctm, -w, 0))};
  for (int i = 0; i < 3; ++i) q.corner[i + 1] = {q.corner[i].x + steps[i].x, q.corner[i].y + steps[i].y};
  return q;
}

// The characters of UTF-8 text; a byte that starts no character stands for itself.
std::vector<char32_t> Characters(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t ch = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      valid = (c >> 6) == 2;
      ch = (ch << 6) | (c & 0x3F);
    }
    if (!valid) {
      out.push_back(b);
      ++i;
    } else {
      out.push_back(ch);
      i += length;
    }
  }
  return out;
}

// The glyphs of a face at an em (in user units) under ctm, as cairo's
// FreeType backend sets the face: the scale's two factors, at least one
// point each, as the character size; what is left of the matrix as the
// transform. The advances are the design's, scaled exactly.
struct SizedGlyphs {
  std::shared_ptr<const GlyphSet> set;
  double em = 0;
  // A glyph's advance in user units: its design advance at the em, unrounded.
  double Advance(const GlyphOutline& g) const {
    return em * (static_cast<double>(g.designAdvance) / static_cast<double>(set->UnitsPerEm()));
  }
};

SizedGlyphs GlyphsAt(const FontFaceInfo& face, const std::string& family, double em, const Affine& ctm) {
  const Affine scale{em * ctm.xx, em * ctm.yx, em * ctm.xy, em * ctm.yy, 0, 0};
  const double det = scale.xx * scale.yy - scale.yx * scale.xy;
  double xScale = 0, yScale = 0;
  if (det != 0) {
    xScale = std::hypot(scale.xx, scale.yx);
    yScale = std::fabs(det) / xScale;
  }
  xScale = std::max(xScale, 1.0), yScale = std::max(yScale, 1.0);
  const double sx = 1.0 / xScale, sy = 1.0 / yScale;
  const auto fixed16 = [](double v) { return static_cast<long>(v * 65536.0); };
  GlyphScale g;
  g.width = static_cast<long>(xScale * 64.0 + .5);
  g.height = static_cast<long>(yScale * 64.0 + .5);
  g.xx = fixed16(sx * scale.xx);
  g.yx = -fixed16(sx * scale.yx);
  g.xy = -fixed16(sy * scale.xy);
  g.yy = fixed16(sy * scale.yy);
  return {GlyphsFor(face.file, face.index, g, family), em};
}

TColor Complement(TColor c) { return ~c & 0xFFFFFF; }

PaintColour Shown(const PaintColour& c, bool invert) {
  if (!invert || c.space != PaintColour::Space::Rgb) return c;
  PaintColour shown = c;
  shown.rgb = Complement(c.rgb);
  return shown;
}

}  // namespace

PageSize VectorPageSize(const SymbolDescription& d, const VectorStyle& style) {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  return FrameOf(d.width * m, d.height * m, style.angle).page;
}

Quad PagePatch(double x, double y, double width, double height) {
  return Quad{{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

void DrawSymbol(VectorCanvas& canvas, const SymbolDescription& d, const VectorStyle& style, const Placement& where,
                HeldGlyphs& held) {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  const Frame frame = FrameOf(d.width * m, d.height * m, style.angle);
  // The page's own matrix first (a move, or a scale), then the symbol's turn on it.
  Affine before{where.scale, 0, 0, where.scale, where.x, where.y};
  Affine beforeInverse =
      where.scale == 1 ? Affine{1, 0, 0, 1, -where.x, -where.y} : Affine{1 / where.scale, 0, 0, 1 / where.scale, 0, 0};
  const Transform t{Then(frame.matrix, before), Then(beforeInverse, Inverse(frame.matrix))};

  if (!TurnOf(style.angle).quarter) canvas.FillQuads(Shown(style.fill, style.invert), {&where.patch, 1});
  const PaintColour background = Shown(style.background, style.invert), ink = Shown(style.ink, style.invert);
  if (!style.transparent) {
    const Quad page = RectangleOf(t, 0, 0, d.width * m, d.height * m);
    canvas.FillQuads(background, {&page, 1});
  }
  std::vector<Quad> bars;
  bars.reserve(d.bars.size());
  const double reduction = style.barReductionMillimetres * kPointsPerMillimetre;
  for (const SymbolBar& bar : d.bars)
    bars.push_back(RectangleOf(t, bar.x * m + reduction / 2, bar.top * m, bar.width * m - reduction, bar.height * m));
  if (!bars.empty()) canvas.FillQuads(ink, bars);
  if (d.texts.empty()) return;

  const FontFaceInfo face = FindFontFace(d.fontFamily);
  std::vector<PlacedGlyph> placed;
  for (const SymbolText& text : d.texts) {
    const double em = d.fontEm * text.size * m;
    const SizedGlyphs glyphs = GlyphsAt(face, d.fontFamily, em, t.ctm);
    if (std::find(held.begin(), held.end(), glyphs.set) == held.end()) held.push_back(glyphs.set);
    const std::vector<char32_t> characters = Characters(text.text);
    std::vector<double> advances;
    double width = 0;
    for (char32_t ch : characters) {
      advances.push_back(glyphs.Advance(glyphs.set->Outline(ch)));
      width += advances.back();
    }
    double x = text.x * m, baseline = text.y * m;
    if (text.anchor == TextAnchor::BaselineCentre) {
      x -= width / 2;
    } else {
      baseline += face.ascent * em;
    }
    if (text.opaque && !style.transparent) {
      const Quad cell = RectangleOf(t, x, baseline - face.ascent * em, width, (face.ascent + face.descent) * em);
      canvas.FillQuads(background, {&cell, 1});
    }
    // The pen starts where the text's origin falls on the grid, then advances unrounded.
    const DevicePoint start =
        Point(t.inverse, OnGrid(Point(t.ctm, x, baseline)).x, OnGrid(Point(t.ctm, x, baseline)).y);
    placed.clear();
    double pen = start.x;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const GlyphOutline& outline = glyphs.set->Outline(characters[i]);
      if (!outline.Empty()) placed.push_back({&outline, Point(t.ctm, pen, start.y)});
      pen += advances[i];
    }
    if (!placed.empty()) canvas.FillGlyphs(ink, placed);
  }
}
