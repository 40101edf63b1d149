// SPDX-License-Identifier: Apache-2.0
// quillorin.report: the GS1 report on a symbol, the fields of --report=json.
#include <optional>
#include <quillorin/report.hpp>
#include <string>

#include "Bindings.h"
#include "DrawingKeywords.h"
#include "Errors.h"
#include "PythonSymbol.h"

namespace py = pybind11;

namespace quillorin_python {
namespace {

quillorin::Format ReportFormat(const std::string& name) {
  for (const quillorin::Format format : {quillorin::Format::Bmp, quillorin::Format::Png, quillorin::Format::Svg,
                                         quillorin::Format::Pdf, quillorin::Format::Eps})
    if (name == quillorin::ExtensionOf(format) + 1) return format;
  ThrowOptionError("format", "'" + name + "' is not bmp, png, svg, pdf or eps");
}

py::dict Report(const py::object& code, const std::string& format, const std::optional<std::string>& sheet,
                const DrawingKeywords& keywords) {
  quillorin::ReportOptions options;
  options.format = ReportFormat(format);
  options.sheet = sheet;
  std::string line;
  if (py::isinstance<PythonSymbol>(code)) {
    const PythonSymbol& symbol = code.cast<const PythonSymbol&>();
    if (symbol.symbol.Type() != quillorin::SymbolType::Ean13)
      throw py::value_error(std::string("the report takes EAN-13 symbols; '") + symbol.symbol.Text() + "' is of type " +
                            quillorin::TypeName(symbol.symbol.Type()));
    options.drawing = DrawOptionsOf(keywords, symbol.gs1);
    py::gil_scoped_release released;
    line = quillorin::ReportJson(quillorin::ReportOn(symbol.symbol, options));
  } else if (py::isinstance<py::str>(code)) {
    const std::string text = code.cast<std::string>();
    options.drawing = DrawOptionsOf(keywords, false);
    py::gil_scoped_release released;
    line = quillorin::ReportJson(quillorin::ReportOn(text, options));
  } else {
    throw py::type_error("report() takes a Symbol or a code text (str), not " +
                         py::str(py::type::handle_of(code).attr("__name__")).cast<std::string>());
  }
  // The very line quillorin-cli --report=json writes, as a dict.
  return py::module_::import("json").attr("loads")(line).cast<py::dict>();
}

}  // namespace

void BindReport(py::module_& module) {
  static const std::string doc =
      std::string(R"(What a GS1 verifier would say of an EAN-13 symbol as the options draw it:
the fields of quillorin-cli --report=json, as a dict: code, x_dimension_mm,
magnification_percent, dpi, pixels_per_module, whole_pixels, bar_height_mm,
bar_height_modules, nominal_bar_height_mm, bar_height_percent,
truncation_percent, quiet_zone_left_modules, quiet_zone_right_modules,
check_digit_given, check_digit_computed, check_digit_ok, scans, decoded,
verdict ('pass' or 'fail') and reasons (a list of str: each thing that
fails).

symbol is a Symbol (of type ean13; its gs1 counts) or a code text; a text
that gives no symbol gets a report that says so in its reasons.
format: as a picture ('bmp', 'png') or a vector file ('svg', 'pdf', 'eps').
sheet: or as on the labels of this stock (a name or the custom form, as
sheet()); GS1 layout then, and no module or angle.

)") + kDrawingKeywordsHelp;
  DefDrawing<const py::object&, std::string, std::optional<std::string>>(
      module, "report", &Report, doc.c_str(), py::arg("symbol"), py::kw_only(), py::arg("format") = "bmp",
      py::arg("sheet") = py::none());
}

}  // namespace quillorin_python
