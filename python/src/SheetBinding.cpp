// SPDX-License-Identifier: Apache-2.0
// quillorin.sheet and quillorin.stocks: EAN-13 codes on sheets of labels, and the label stocks.
#include <pybind11/stl.h>

#include <optional>
#include <quillorin/sheet.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Bindings.h"
#include "DrawingKeywords.h"
#include "Errors.h"
#include "Paths.h"
#include "PythonSymbol.h"

namespace py = pybind11;

namespace quillorin_python {
namespace {

std::vector<std::string> CodeTexts(const py::iterable& codes) {
  std::vector<std::string> texts;
  for (const py::handle code : codes) {
    if (!py::isinstance<py::str>(code))
      throw py::type_error("sheet(): each code is a str, not " +
                           py::str(py::type::handle_of(code).attr("__name__")).cast<std::string>());
    texts.push_back(code.cast<std::string>());
  }
  return texts;
}

py::object OrNone(const std::string& text) { return text.empty() ? py::object(py::none()) : py::str(text); }

py::dict LabelDict(const quillorin::LabelResult& label) {
  py::dict d;
  d["code"] = label.code;
  d["placed"] = label.placed;
  d["problem"] = OrNone(label.problem);
  d["check_digit"] = CheckDigitValue(label.checkDigit);
  d["expected_check_digit"] = CheckDigitValue(label.expectedCheckDigit);
  d["check_digit_wrong"] = label.checkDigitWrong;
  d["scan_failed"] = label.scanFailed;
  d["decoded"] = label.decoded;
  return d;
}

py::dict SheetDict(const quillorin::SheetResult& sheet, bool withPdf) {
  py::dict d;
  d["stock"] = sheet.stock;
  d["x_dimension_mm"] = sheet.xDimension;
  d["magnification_percent"] = sheet.magnificationPercent;
  d["pages"] = sheet.pages;
  d["labels"] = sheet.labels;
  d["done"] = sheet.done;
  d["failed"] = sheet.failed;
  d["check_digit_wrong"] = sheet.checkDigitWrong;
  d["scan_failed"] = sheet.scanFailed;
  py::list codes;
  for (const quillorin::LabelResult& label : sheet.codes) codes.append(LabelDict(label));
  d["codes"] = codes;
  if (withPdf) d["pdf"] = py::bytes(reinterpret_cast<const char*>(sheet.pdf.data()), sheet.pdf.size());
  return d;
}

py::dict Sheet(const py::iterable& codes, const py::object& path, const std::string& stock, long copies,
               long startLabel, bool validate, bool verify, std::optional<double> xDim, std::optional<double> dpi,
               std::optional<double> height, bool noText, const py::object& barColor, const py::object& background,
               bool invert) {
  quillorin::SheetOptions options;
  options.stock = stock;
  options.copies = copies;
  options.startLabel = startLabel;
  options.validate = validate;
  options.verify = verify;
  options.drawing.xDimension = xDim;
  options.drawing.dpi = dpi;
  options.drawing.barHeight = height;
  options.drawing.noText = noText;
  options.drawing.bars = ColorOf("bar_color", barColor);
  options.drawing.transparent = IsTransparent(background);
  if (!options.drawing.transparent) options.drawing.background = ColorOf("background", background);
  options.drawing.invert = invert;
  const std::vector<std::string> texts = CodeTexts(codes);
  const std::optional<std::string> file = path.is_none() ? std::nullopt : std::optional(FileSystemPath(path));
  quillorin::SheetResult result;
  {
    py::gil_scoped_release released;
    result = file ? quillorin::WriteSheet(*file, texts, options) : quillorin::LaySheet(texts, options);
  }
  return SheetDict(result, !file);
}

// One stock of StockList's table: "L7160  3x7  63.5x38.1  15.15,7.21  2.54,0  A4, Avery L7160 and alike".
py::dict StockDict(const std::string& line) {
  std::istringstream in(line);
  std::string name, grid, label, margins, gaps, description;
  in >> name >> grid >> label >> margins >> gaps;
  std::getline(in >> std::ws, description);
  const auto pair = [](const std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    return std::pair{text.substr(0, at), at == std::string::npos ? std::string() : text.substr(at + 1)};
  };
  const auto [columns, rows] = pair(grid, 'x');
  const auto [width, labelHeight] = pair(label, 'x');
  const auto [top, left] = pair(margins, ',');
  const auto [columnGap, rowGap] = pair(gaps, ',');
  py::dict d;
  d["name"] = name;
  d["columns"] = std::stoi(columns);
  d["rows"] = std::stoi(rows);
  d["label_width_mm"] = std::stod(width);
  d["label_height_mm"] = std::stod(labelHeight);
  d["top_mm"] = std::stod(top);
  d["left_mm"] = std::stod(left);
  d["column_gap_mm"] = std::stod(columnGap);
  d["row_gap_mm"] = std::stod(rowGap);
  d["page"] = description.substr(0, description.find(','));
  d["description"] = description;
  return d;
}

py::list Stocks() {
  std::istringstream table(quillorin::StockList());
  py::list stocks;
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line) && !line.starts_with("Or ")) stocks.append(StockDict(line));
  return stocks;
}

}  // namespace

void BindSheets(py::module_& module) {
  module.def("sheet", &Sheet, py::arg("codes"), py::arg("path") = py::none(), py::kw_only(), py::arg("stock") = "L7160",
             py::arg("copies") = 1, py::arg("start_label") = 0, py::arg("validate") = true, py::arg("verify") = false,
             py::arg("x_dim") = py::none(), py::arg("dpi") = py::none(), py::arg("height") = py::none(),
             py::arg("no_text") = false, py::arg("bar_color") = "black", py::arg("background") = "white",
             py::arg("invert") = false,
             R"(EAN-13 codes (an iterable of str) laid out on PDF pages of label stock, one
GS1 symbol a label, centred, as quillorin-cli --sheet lays them out. With
path, the document is written there, whole or not at all; without, it is
the result's 'pdf' (bytes).

  stock=NAME      a stock's name, any case (stocks() lists them), or the
                  custom form WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE] in
                  millimetres, PAGE a4 (the default), letter or WxH
  copies=N        labels each code takes, 1 to 1000000 (default 1)
  start_label=K   the first K labels of the first sheet are used already
                  (default 0)
  validate=B      count a wrong check digit (the symbol is drawn all the same)
  verify=B        read each symbol back as printed (default False)
  x_dim=MM        the module width, if it fits the label; else the largest X
                  that fits (in whole pixels at dpi when dpi is given)
  dpi=D           the printer's resolution
  height=MM       height of the bars (default GS1's nominal for the X)
  no_text=B       no digits
  bar_color=C     colour of the bars and digits (default 'black')
  background=C    the colour behind the bars (default 'white'); None (or
                  'none'): transparent
  invert=B        invert the colours

The result: stock, x_dimension_mm, magnification_percent, pages, labels
(drawn), done, failed, check_digit_wrong, scan_failed (counts), and codes:
for each code in order a dict of code, placed, problem (why it has no
label, or None), check_digit, expected_check_digit, check_digit_wrong,
scan_failed and decoded (what the reader read, with verify). A code that
gives no symbol leaves its labels empty and only counts as failed; what
stops the whole sheet raises: SheetError (an unknown stock, labels the
symbol does not fit), OptionError, FontError, OSError.)");
  module.def("stocks", &Stocks, R"(The label stocks sheet() knows by name, as quillorin-cli --sheet list lists
them: for each a dict of name, columns, rows, label_width_mm,
label_height_mm, top_mm, left_mm (the first label's place on the page),
column_gap_mm, row_gap_mm, page ('A4' or 'Letter') and description.)");
}

}  // namespace quillorin_python
