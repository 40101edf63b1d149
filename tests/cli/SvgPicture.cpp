// SPDX-License-Identifier: Apache-2.0
// Reading cairo's SVG output: the attributes of its paths, rectangles and glyph uses.
#include "SvgPicture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

std::string Attribute(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex("[ \"]" + name + "=\"([^\"]*)\""))) return {};
  return m[1];
}

std::string Fill(const std::string& element) {
  std::smatch m;
  const std::string style = Attribute(element, "style");
  return std::regex_search(style, m, std::regex("fill:(rgb\\([^)]*\\))")) ? std::string(m[1]) : std::string();
}

// "M x y L x y ... Z M x y" as polygons; a lone point (cairo repeats the
// start after Z) makes none.
std::vector<std::vector<SvgPoint>> Polygons(const std::string& d) {
  std::vector<std::vector<SvgPoint>> polygons;
  std::istringstream in(d);
  std::vector<SvgPoint> current;
  const auto close = [&] {
    if (current.size() >= 3) polygons.push_back(current);
    current.clear();
  };
  for (std::string op; in >> op;) {
    if (op == "Z") {
      close();
      continue;
    }
    if (op == "M") close();
    SvgPoint p;
    in >> p.x >> p.y;
    current.push_back(p);
  }
  close();
  return polygons;
}

double Number(const std::string& text) { return text.empty() ? 0 : std::stod(text); }

}  // namespace

SvgPicture ReadSvg(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(in), {}};
  SvgPicture picture;
  // Blank glyphs (a space) have an empty outline, or none at all.
  std::vector<std::string> blank;
  const std::regex emptySymbol("<symbol [^>]*id=\"([^\"]+)\"[^>]*>\\s*<path [^>]*d=\"\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), emptySymbol); it != std::sregex_iterator(); ++it)
    blank.push_back((*it)[1]);
  const std::regex element("<(svg|path|rect|use) [^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string e = (*it)[0], kind = (*it)[1];
    if (kind == "svg") {
      picture.width = Number(Attribute(e, "width"));
      picture.height = Number(Attribute(e, "height"));
    } else if (kind == "use") {
      std::string glyph = Attribute(e, "xlink:href");
      if (!glyph.empty() && glyph.front() == '#') glyph.erase(0, 1);
      if (std::find(blank.begin(), blank.end(), glyph) != blank.end()) continue;
      picture.glyphs.push_back({glyph, Number(Attribute(e, "x")), Number(Attribute(e, "y"))});
    } else if (const std::string fill = Fill(e); !fill.empty()) {  // glyph outlines have no fill of their own
      SvgShape shape{fill, {}};
      if (kind == "path") {
        shape.polygons = Polygons(Attribute(e, "d"));
      } else {
        const double x = Number(Attribute(e, "x")), y = Number(Attribute(e, "y"));
        const double w = Number(Attribute(e, "width")), h = Number(Attribute(e, "height"));
        shape.polygons.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
      }
      picture.shapes.push_back(std::move(shape));
    }
  }
  return picture;
}

SvgBounds BoundsOf(const std::vector<SvgPoint>& polygon) {
  SvgBounds b;
  if (polygon.empty()) return b;
  b = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
  for (const SvgPoint& p : polygon) {
    b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}
