// SPDX-License-Identifier: Apache-2.0
#pragma once
// Sheets of labels: the common stocks by name, the custom form, and where
// each label of a sheet lies on its page (millimetres from the page's top
// left corner).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace labels {

// Millimetres kept clear inside each label's edges unless --label-margin says
// otherwise: a sheet fed half a millimetre off still has no bar on a cut.
inline constexpr double kDefaultLabelMargin = 1.5;
// The border of a page a typical office printer cannot print on, millimetres.
inline constexpr double kUnprintableBorder = 3;

struct SheetStock {
  std::string name;         // as --sheet names it; "custom" for the custom form
  std::string description;  // one line for --sheet list
  double pageWidth = 0, pageHeight = 0;
  int columns = 0, rows = 0;
  double labelWidth = 0, labelHeight = 0;
  double top = 0, left = 0;             // from the page's edges to the first label's
  double columnGap = 0, rowGap = 0;     // between neighbouring labels
  double margin = kDefaultLabelMargin;  // kept clear of ink inside each label's edges

  int LabelsPerSheet() const { return columns * rows; }
};

// A custom form or a stock that cannot be used; what() says which field and why.
class SheetError : public std::runtime_error {
 public:
  explicit SheetError(const std::string& message) : std::runtime_error(message) {}
};

// The stock's name (any case) from the table, or the custom form
//   WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE]
// in millimetres: the label's width and height, the labels across and down,
// the margins above the first row and left of the first column, the gaps
// between columns and between rows, and the page (a4, letter, or WxH; a4
// when left out). Raises SheetError for anything else, and for labels that
// would not fit the page.
SheetStock ParseSheet(std::string_view text);

// The table, one stock a line, for --sheet list.
std::string StockListText();

struct LabelPlace {
  double x = 0, y = 0;  // the label's top left corner on its page
};

// The warning for labels that reach into the border a typical printer
// cannot print (kUnprintableBorder), naming the edges and how close they
// come; "" when every label keeps clear of it.
std::string UnprintableBorderWarning(const SheetStock& stock);

// Label index (0 = the first sheet's top left; across, then down) on its sheet.
LabelPlace PlaceOf(const SheetStock& stock, long long index);

}  // namespace labels
