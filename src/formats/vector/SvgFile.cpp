// SPDX-License-Identifier: Apache-2.0
// SVG written by hand in the form cairo gave it (points as the unit, glyph
// symbols in defs, one path per fill), which renderers draw as before.
#include "formats/vector/SvgFile.h"

#include <map>
#include <string>

#include "formats/vector/SymbolScene.h"
#include "formats/vector/VectorNumbers.h"
#include "platform/SysUtils.h"

namespace {

class SvgCanvas final : public VectorCanvas {
 public:
  SvgCanvas() { body_.reserve(16384); }
  void FillQuads(const PaintColour& colour, std::span<const Quad> quads) override {
    body_ += "<path style=\" stroke:none;fill-rule:nonzero;";
    Fill(body_, colour);
    body_ += "\" d=\"";
    for (const Quad& q : quads) {
      // A rectangle's corners share their numbers: each written once, and
      // the bars' common tops and bottoms once for all.
      const std::string* x[4];
      const std::string* y[4];
      for (int i = 0; i < 4; ++i) {
        x[i] = i > 0 && q.corner[i].x == q.corner[i - 1].x ? x[i - 1] : &Number(q.corner[i].x, i);
        y[i] = i > 0 && q.corner[i].y == q.corner[i - 1].y ? y[i - 1] : &Number(q.corner[i].y, 4 + i);
      }
      for (int i = 0; i < 4; ++i) {
        body_ += i == 0 ? "M " : " L ";
        body_ += *x[i];
        body_.push_back(' ');
        body_ += *y[i];
      }
      body_ += " Z ";
    }
    body_.back() = '"';
    body_ += "/>\n";
  }

  void FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) override {
    body_ += "<g style=\"";
    Fill(body_, colour);
    body_ += "\">\n";
    for (const PlacedGlyph& g : glyphs) {
      auto [it, added] = ids_.emplace(g.outline, static_cast<int>(ids_.size()) + 1);
      const std::string number = std::to_string(it->second);
      if (added) {
        defs_ += "<symbol overflow=\"visible\" id=\"glyph-";
        defs_ += number;
        defs_ += "\">\n<path style=\"stroke:none;\" d=\"";
        defs_ += g.outline->svg;
        defs_ += "\"/>\n</symbol>\n";
      }
      body_ += "  <use xlink:href=\"#glyph-";
      body_ += number;
      body_ += "\" x=\"";
      AppendNumber(body_, g.origin.x);
      body_ += "\" y=\"";
      AppendNumber(body_, g.origin.y);
      body_ += "\"/>\n";
    }
    body_ += "</g>\n";
  }

  std::string File(const PageSize& page) const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
    AppendNumber(out, page.width);
    out += "pt\" height=\"";
    AppendNumber(out, page.height);
    out += "pt\" viewBox=\"0 0 ";
    AppendNumber(out, page.width);
    out += " ";
    AppendNumber(out, page.height);
    out += "\" version=\"1.1\">\n";
    if (!defs_.empty()) out += "<defs>\n" + defs_ + "</defs>\n";
    out += body_;
    out += "</svg>\n";
    return out;
  }

 private:
  static void Fill(std::string& out, const PaintColour& colour) {
    if (colour.space != PaintColour::Space::Rgb) throw EConvertError("SVG holds RGB colours only");
    out += "fill:rgb(";
    AppendNumber(out, GetRValue(colour.rgb) / 255.0 * 100.0);
    out += "%,";
    AppendNumber(out, GetGValue(colour.rgb) / 255.0 * 100.0);
    out += "%,";
    AppendNumber(out, GetBValue(colour.rgb) / 255.0 * 100.0);
    out += "%);fill-opacity:1;";
  }

  // The text of v, kept in one of eight slots, which keep the last value written in them.
  const std::string& Number(double v, int slot) {
    Slot& s = slots_[slot];
    if (!s.used || s.value != v) {
      s.text.clear();
      AppendNumber(s.text, v);
      s.value = v;
      s.used = true;
    }
    return s.text;
  }

  struct Slot {
    double value = 0;
    bool used = false;
    std::string text;
  };
  Slot slots_[8];
  std::string body_, defs_;
  std::map<const GlyphOutline*, int> ids_;
};

}  // namespace

std::vector<std::uint8_t> WriteSvg(const SymbolDescription& d, const VectorStyle& style) {
  const PageSize page = VectorPageSize(d, style);
  SvgCanvas canvas;
  HeldGlyphs held;
  DrawSymbol(canvas, d, style, Placement{0, 0, 1, PagePatch(0, 0, page.width, page.height)}, held);
  const std::string text = canvas.File(page);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return std::vector<std::uint8_t>(bytes, bytes + text.size());
}
