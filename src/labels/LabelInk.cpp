// SPDX-License-Identifier: Apache-2.0
// The ink box of a description: its bars, and its digits' glyphs measured with FreeType.
#include "labels/LabelInk.h"

#include <algorithm>
#include <vector>

#include "platform/FontRaster.h"

namespace labels {
namespace {

// Glyphs are measured at this em: a pixel is then a small share of a
// module (nine modules to the em in the GS1 layout), and the glyphs few
// enough bytes to keep.
constexpr int kMeasureEm = 240;

// One character's ink and advance, in pixels of the measuring em, from its pen position on the baseline.
struct CharInk {
  bool ink = false;
  double left = 0, right = 0, top = 0, bottom = 0;  // top and bottom downwards from the baseline
  double advance = 0;
};

CharInk InkOfGlyph(const Glyph& g) {
  CharInk c;
  c.advance = g.advance;
  if (g.width <= 0 || g.rows <= 0) return c;
  c.ink = true;
  c.left = g.left;
  c.right = g.left + g.width;
  c.top = -g.top;
  c.bottom = -g.top + g.rows;
  return c;
}

CharInk Union(CharInk a, const CharInk& b) {
  if (!a.ink) {
    CharInk u = b;
    u.advance = std::max(a.advance, b.advance);
    return u;
  }
  a.advance = std::max(a.advance, b.advance);
  if (!b.ink) return a;
  a.left = std::min(a.left, b.left);
  a.right = std::max(a.right, b.right);
  a.top = std::min(a.top, b.top);
  a.bottom = std::max(a.bottom, b.bottom);
  return a;
}

CharInk InkOfChar(const SizedFont& font, unsigned char ch, bool anyDigits) {
  if (!anyDigits || ch < '0' || ch > '9') return InkOfGlyph(font.GlyphFor(ch));
  CharInk all;
  for (unsigned char digit = '0'; digit <= '9'; ++digit) all = Union(all, InkOfGlyph(font.GlyphFor(digit)));
  return all;
}

void Include(InkBox& box, bool& any, double left, double top, double right, double bottom) {
  if (!any) {
    box = {left, top, right, bottom};
    any = true;
    return;
  }
  box.left = std::min(box.left, left);
  box.top = std::min(box.top, top);
  box.right = std::max(box.right, right);
  box.bottom = std::max(box.bottom, bottom);
}

}  // namespace

InkBox InkOf(const SymbolDescription& d, bool anyDigits) {
  InkBox box;
  bool any = false;
  for (const SymbolBar& bar : d.bars) Include(box, any, bar.x, bar.top, bar.x + bar.width, bar.top + bar.height);
  if (d.texts.empty() || d.fontEm <= 0) return box;
  const auto font = GetSizedFont(d.fontFamily, kMeasureEm);
  for (const SymbolText& t : d.texts) {
    const double scale = d.fontEm * t.size / kMeasureEm;  // modules a measuring pixel
    std::vector<CharInk> chars;
    double advance = 0;
    for (char c : t.text) {
      chars.push_back(InkOfChar(*font, static_cast<unsigned char>(c), anyDigits));
      advance += chars.back().advance;
    }
    // As the vector writer places text: centred on its advance, or from the top of its cell.
    const double originX = t.anchor == TextAnchor::BaselineCentre ? t.x - advance * scale / 2 : t.x;
    const double baseline = t.anchor == TextAnchor::BaselineCentre ? t.y : t.y + font->Ascent() * scale;
    double pen = 0;
    for (const CharInk& c : chars) {
      if (c.ink)
        Include(box, any, originX + (pen + c.left) * scale, baseline + c.top * scale, originX + (pen + c.right) * scale,
                baseline + c.bottom * scale);
      pen += c.advance;
    }
  }
  return box;
}

}  // namespace labels
