// SPDX-License-Identifier: Apache-2.0
// The drawing's keyword arguments turned into the library's DrawOptions.
#include "DrawingKeywords.h"

#include <array>
#include <cctype>
#include <string_view>

#include "Errors.h"

namespace py = pybind11;

namespace quillorin_python {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colours quillorin-cli names, with its values (green is the half-bright one).
struct NamedColor {
  const char* name;
  quillorin::Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0}},   {"white", {255, 255, 255}}, {"red", {255, 0, 0}},
    {"green", {0, 128, 0}}, {"blue", {0, 0, 255}},
};

std::optional<quillorin::Color> ColorNamed(std::string_view text) {
  if (text.size() == 7 && text[0] == '#') {
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
      if ((v[i] = HexValue(text[1 + i])) < 0) return std::nullopt;
    return quillorin::Color{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                            static_cast<std::uint8_t>(v[4] * 16 + v[5])};
  }
  for (const NamedColor& n : kNamedColors)
    if (EqualsIgnoringCase(text, n.name)) return n.color;
  return std::nullopt;
}

std::optional<std::uint8_t> Channel(py::handle value) {
  if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) return std::nullopt;
  int overflow = 0;
  const long v = PyLong_AsLongAndOverflow(value.ptr(), &overflow);
  if (overflow != 0 || v < 0 || v > 255) return std::nullopt;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

quillorin::Color ColorOf(const std::string& option, py::handle value) {
  if (py::isinstance<py::str>(value)) {
    const std::string text = value.cast<std::string>();
    if (const auto color = ColorNamed(text)) return *color;
  } else if (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value)) {
    const py::sequence channels = py::reinterpret_borrow<py::sequence>(value);
    if (channels.size() == 3) {
      const auto red = Channel(channels[0]), green = Channel(channels[1]), blue = Channel(channels[2]);
      if (red && green && blue) return quillorin::Color{*red, *green, *blue};
    }
  }
  ThrowOptionError(option, py::repr(value).cast<std::string>() +
                               " is not a colour: black, white, red, green, blue, '#rrggbb' or (red, green, blue) "
                               "from 0 to 255");
}

bool IsTransparent(py::handle background) {
  return background.is_none() ||
         (py::isinstance<py::str>(background) && EqualsIgnoringCase(background.cast<std::string>(), "none"));
}

quillorin::DrawOptions DrawOptionsOf(const DrawingKeywords& k, bool gs1) {
  quillorin::DrawOptions o;
  o.dpi = k.dpi;
  o.xDimension = k.xDim;
  o.module = k.module;
  o.barHeight = k.height;
  o.quietZones = k.quietZones;
  o.noText = k.noText;
  o.transparent = IsTransparent(k.background);
  if (!o.transparent) o.background = ColorOf("background", k.background);
  o.bars = ColorOf("bar_color", k.barColor);
  o.angle = k.angle;
  o.invert = k.invert;
  o.fontSize = k.fontSize;
  o.fill = ColorOf("fill_color", k.fillColor);
  o.isbnText = k.isbnText;
  o.gs1 = gs1;
  return o;
}

const char* const kDrawingKeywordsHelp = R"(The drawing's keyword arguments, each as quillorin-cli's option of the
same name, with its default (all left as they are: the window's picture):

  dpi=D           resolution recorded in BMP and PNG, and used by x_dim and
                  for vector sizes; 0 < D <= 10000 (default 96)
  x_dim=MM        module width wanted: the nearest whole number of pixels at
                  dpi, exactly MM for svg, pdf and eps; 0 < MM <= 1000;
                  not with module
  module=N        N pixels per module, 1 to 64 (default 2); the rest of the
                  layout scales by N/2, rounded half up
  height=MM       height of the bars (the guards are longer); 0 < MM <= 1000
  quiet_zones=B   blank margins of 11 modules left and 7 right
  no_text=B       no digits
  background=C    the colour behind the bars (default 'white'); None (or
                  'none'): transparent (png, svg and pdf)
  bar_color=C     colour of the bars and digits (default 'black')
  angle=N         turn the picture by N degrees clockwise, -32768 to 32767
                  (default 0)
  invert=B        invert the colours of the finished picture
  font_size=N     size of the digits in points (default 10); not with gs1
  fill_color=C    colour of the area a turn leaves uncovered (default 'black')
  isbn_text=B     ISBN and ISSN codes: the number above the symbol, all text
                  in OCR-B; not with no_text

B is True or False (default False); a colour C is 'black', 'white', 'red',
'green', 'blue' (any case), '#rrggbb', or (red, green, blue) from 0 to 255.
The symbol's gs1 (Symbol(..., gs1=True)) draws it as GS1 specifies: quiet
zones, bars 69.24 modules high unless height, longer guards, OCR-B digits.
An option out of range, or two that do not go together, raises OptionError
(a ValueError) naming it; a font that cannot be drawn, FontError.)";

}  // namespace quillorin_python
