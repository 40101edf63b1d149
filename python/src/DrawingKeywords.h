// SPDX-License-Identifier: Apache-2.0
// The drawing's keyword arguments, as every drawing call takes them, and the
// library's DrawOptions they make.
#pragma once

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <quillorin/options.hpp>
#include <string>
#include <utility>

namespace quillorin_python {

struct DrawingKeywords {
  std::optional<double> dpi, xDim;
  std::optional<int> module;
  std::optional<double> height;
  bool quietZones = false, noText = false;
  pybind11::object background, barColor;
  int angle = 0;
  bool invert = false;
  std::optional<int> fontSize;
  pybind11::object fillColor;
  bool isbnText = false;
};

// The options the keywords give, gs1 from the symbol. Raises OptionError for a colour that is none.
quillorin::DrawOptions DrawOptionsOf(const DrawingKeywords& keywords, bool gs1);

// A colour as the keywords take it: "black", "white", "red", "green",
// "blue" (any case), "#rrggbb", or (red, green, blue) from 0 to 255.
quillorin::Color ColorOf(const std::string& option, pybind11::handle value);

// Whether a background keyword asks for none: None, or "none" as quillorin-cli spells it.
bool IsTransparent(pybind11::handle background);

// The lines of help() that describe the drawing's keywords, as quillorin-cli --help does its options.
extern const char* const kDrawingKeywordsHelp;

// Defines `name` on scope (a class or the module) as a function of
// (first, lead..., DrawingKeywords) that takes the drawing's keywords after
// the arguments leadArgs declares (which end with py::kw_only() where the
// keywords are to be keyword-only), in the order the help lists them.
template <typename First, typename... Lead, typename Scope, typename Body, typename... LeadArgs>
void DefDrawing(Scope& scope, const char* name, Body body, const char* doc, LeadArgs... leadArgs) {
  namespace py = pybind11;
  scope.def(
      name,
      [body](First first, Lead... lead, std::optional<double> dpi, std::optional<double> xDim,
             std::optional<int> module, std::optional<double> height, bool quietZones, bool noText,
             py::object background, py::object barColor, int angle, bool invert, std::optional<int> fontSize,
             py::object fillColor, bool isbnText) {
        return body(std::forward<First>(first), std::move(lead)...,
                    DrawingKeywords{dpi, xDim, module, height, quietZones, noText, std::move(background),
                                    std::move(barColor), angle, invert, fontSize, std::move(fillColor), isbnText});
      },
      leadArgs..., py::arg("dpi") = py::none(), py::arg("x_dim") = py::none(), py::arg("module") = py::none(),
      py::arg("height") = py::none(), py::arg("quiet_zones") = false, py::arg("no_text") = false,
      py::arg("background") = "white", py::arg("bar_color") = "black", py::arg("angle") = 0, py::arg("invert") = false,
      py::arg("font_size") = py::none(), py::arg("fill_color") = "black", py::arg("isbn_text") = false, doc);
}

}  // namespace quillorin_python
