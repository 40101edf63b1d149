// SPDX-License-Identifier: Apache-2.0
// EPS written by hand: DSC comments, a prolog in a dictionary of its own
// (short path operators, the glyph procedures, custom colour fallbacks for
// a level 2 interpreter), then the page, y downwards from its top.
#include "formats/vector/EpsFile.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "formats/vector/SourceDate.h"
#include "formats/vector/SymbolScene.h"
#include "formats/vector/VectorNumbers.h"

namespace {

void Number(std::string& out, double v) {
  AppendNumber(out, v);
  out.push_back(' ');
}

// A PostScript string's text: ( ) and \ escaped.
std::string StringOf(const std::string& text) {
  std::string s = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') s.push_back('\\');
    s.push_back(c);
  }
  return s + ")";
}

// Where no program placing the file defines them, the custom colour
// operators paint in a Separation colour space of the ink's name, so that
// the ink still comes out on its own plate.
constexpr char kCustomColourFallbacks[] =
    "/findcmykcustomcolor where {pop} {/findcmykcustomcolor {5 array astore} bind def} ifelse\n"
    "/setcustomcolor where {pop} {/setcustomcolor {exch aload pop\n"
    " 6 dict begin /n exch def /K exch def /Y exch def /M exch def /C exch def\n"
    " [/Separation n cvn /DeviceCMYK [/dup load C /mul load /exch load /dup load M /mul load /exch load\n"
    "  /dup load Y /mul load /exch load K /mul load] cvx] end setcolorspace setcolor} bind def} ifelse\n";

class EpsCanvas final : public VectorCanvas {
 public:
  EpsCanvas() { body_.reserve(8192); }
  void FillQuads(const PaintColour& colour, std::span<const Quad> quads) override {
    SetColour(colour);
    for (const Quad& q : quads) {
      if (q.Upright()) {
        for (int i : {0, 2}) Number(body_, q.corner[i].x), Number(body_, q.corner[i].y);
        body_ += "R\n";
      } else {
        for (int i = 0; i < 4; ++i) {
          Number(body_, q.corner[i].x);
          Number(body_, q.corner[i].y);
          body_ += i == 0 ? "m " : "l ";
        }
        body_ += "h\n";
      }
    }
    body_ += "f\n";
  }

  void FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) override {
    SetColour(colour);
    for (const PlacedGlyph& g : glyphs) {
      auto [it, added] = procedures_.emplace(g.outline, static_cast<int>(procedures_.size()) + 1);
      // Built by appending: GCC 12 warns falsely about "..." + std::string.
      std::string name = "g";
      name += std::to_string(it->second);
      if (added)
        ((((glyphs_ += '/') += name) += " {gsave translate\n") += g.outline->operators) += "f grestore} bind def\n";
      Number(body_, g.origin.x);
      Number(body_, g.origin.y);
      body_ += name + "\n";
    }
  }

  std::string File(const PageSize& page) const {
    std::string out = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Quillorin\n";
    if (const auto& date = FileDate()) out += "%%CreationDate: " + IsoDate(*date) + "\n";
    out += "%%LanguageLevel: 2\n%%DocumentData: Clean7Bit\n%%BoundingBox: 0 0 ";
    // Whole points rounded outward, with room for the last bit of a sum.
    out += std::to_string(static_cast<long long>(std::ceil(page.width - 1e-9))) + " " +
           std::to_string(static_cast<long long>(std::ceil(page.height - 1e-9))) + "\n%%HiResBoundingBox: 0 0 ";
    Number(out, page.width);
    AppendNumber(out, page.height);
    out += "\n";
    if (!spots_.empty()) {
      out += "%%DocumentCustomColors:";
      for (const auto& [key, spot] : spots_) (out += ' ') += StringOf(key.first);
      out += "\n";
      for (const auto& [key, spot] : spots_) {
        out += "%%CMYKCustomColor: ";
        for (double v : {key.second.c, key.second.m, key.second.y, key.second.k}) Number(out, v);
        out += StringOf(key.first) + "\n";
      }
    }
    out += "%%EndComments\n%%BeginProlog\n/QuillorinDict 64 dict def\nQuillorinDict begin\n";
    out += "/m /moveto load def /l /lineto load def /c /curveto load def /h /closepath load def /f /fill load def\n";
    out += "/R {3 index 3 index moveto 1 index 3 index lineto 2 copy lineto 3 index 1 index lineto closepath\n";
    out += " pop pop pop pop} bind def\n";
    if (!spots_.empty()) {
      out += kCustomColourFallbacks;
      for (const auto& [key, spot] : spots_) {
        out += "/" + spot + " ";
        for (double v : {key.second.c, key.second.m, key.second.y, key.second.k}) Number(out, v);
        out += StringOf(key.first) + " findcmykcustomcolor def\n";
      }
    }
    out += glyphs_;
    out += "end\n%%EndProlog\n%%BeginSetup\n%%EndSetup\nQuillorinDict begin\ngsave\n0 ";
    Number(out, page.height);
    out += "translate 1 -1 scale\n";
    out += body_;
    out += "grestore\nend\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
  }

 private:
  void SetColour(const PaintColour& colour) {
    if (colourSet_ && colour == colour_) return;
    colour_ = colour;
    colourSet_ = true;
    switch (colour.space) {
      case PaintColour::Space::Rgb:
        Number(body_, GetRValue(colour.rgb) / 255.0);
        Number(body_, GetGValue(colour.rgb) / 255.0);
        Number(body_, GetBValue(colour.rgb) / 255.0);
        body_ += "setrgbcolor\n";
        break;
      case PaintColour::Space::Cmyk:
        for (double v : {colour.cmyk.c, colour.cmyk.m, colour.cmyk.y, colour.cmyk.k}) Number(body_, v);
        body_ += "setcmykcolor\n";
        break;
      case PaintColour::Space::Spot: {
        auto [it, added] = spots_.emplace(std::make_pair(colour.spot, colour.cmyk), "");
        if (added) {
          char name[24];
          std::snprintf(name, sizeof name, "s%zu", spots_.size());
          it->second = name;
        }
        (body_ += it->second) += " 1 setcustomcolor\n";
        break;
      }
    }
  }

  struct ByInk {
    bool operator()(const std::pair<std::string, Cmyk>& a, const std::pair<std::string, Cmyk>& b) const {
      if (a.first != b.first) return a.first < b.first;
      const double x[4] = {a.second.c, a.second.m, a.second.y, a.second.k};
      const double y[4] = {b.second.c, b.second.m, b.second.y, b.second.k};
      for (int i = 0; i < 4; ++i)
        if (x[i] != y[i]) return x[i] < y[i];
      return false;
    }
  };

  std::string body_, glyphs_;
  std::map<const GlyphOutline*, int> procedures_;
  std::map<std::pair<std::string, Cmyk>, std::string, ByInk> spots_;
  PaintColour colour_;
  bool colourSet_ = false;
};

}  // namespace

std::vector<std::uint8_t> WriteEps(const SymbolDescription& d, const VectorStyle& style) {
  const PageSize page = VectorPageSize(d, style);
  EpsCanvas canvas;
  HeldGlyphs held;
  DrawSymbol(canvas, d, style, Placement{0, 0, 1, PagePatch(0, 0, page.width, page.height)}, held);
  const std::string text = canvas.File(page);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return std::vector<std::uint8_t>(bytes, bytes + text.size());
}
