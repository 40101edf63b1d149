// SPDX-License-Identifier: Apache-2.0
// Sheets of labels: EAN-13 codes laid out on a label stock's pages, one PDF
// document, as quillorin-cli --sheet makes it.
#ifndef QUILLORIN_SHEET_HPP
#define QUILLORIN_SHEET_HPP

#include <quillorin/export.h>
#include <quillorin/options.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillorin {

struct SheetOptions {
  // A stock's name (any case: "L7160", "5160", ...; StockList()) or the
  // custom form WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE] in millimetres.
  std::string stock = "L7160";
  long copies = 1;       // labels each code takes, 1..1000000
  long startLabel = 0;   // labels of the first sheet already used: 0..labels a sheet - 1
  bool validate = true;  // count and report a wrong check digit (the symbol is drawn all the same)
  bool verify = false;   // read each symbol back as printed
  // The symbols' look: labels carry GS1 symbols (gs1 is implied), upright
  // (angle 0), at xDimension if given and it fits, else the largest X that
  // fits the label (in whole pixels at dpi when dpi is given). module and
  // fontSize do not apply.
  DrawOptions drawing{};
};

// What became of one code.
struct LabelResult {
  std::string code;     // as given
  bool placed = false;  // false: its labels stay empty; problem says why
  std::string problem;
  bool checkDigitWrong = false;  // placed, but its check digit is wrong (with validate)
  char checkDigit = 0, expectedCheckDigit = 0;
  bool scanFailed = false;  // with verify: it does not read back as its code
  std::string decoded;      // with verify: what the reader read ("" nothing)
};

struct SheetResult {
  std::string stock;      // the stock's name ("custom" for the custom form)
  double xDimension = 0;  // millimetres
  double magnificationPercent = 0;
  long pages = 0;
  long long labels = 0;  // labels drawn
  std::size_t done = 0, failed = 0, checkDigitWrong = 0, scanFailed = 0;
  std::vector<LabelResult> codes;  // one for each code, in order
  std::vector<std::uint8_t> pdf;   // LaySheet's document (empty from WriteSheet)
};

// The codes on the sheets, the document in the result's pdf. A code that
// gives no symbol leaves its labels empty and its result says why; only
// what stops the whole sheet throws: OptionError, SheetError (a stock that
// cannot be used, labels the symbol does not fit), FontError.
QUILLORIN_API SheetResult LaySheet(const std::vector<std::string>& codes, const SheetOptions& options = {});

// The same, written to path through WriteFileReplacing, only when whole;
// FileError besides.
QUILLORIN_API SheetResult WriteSheet(const std::string& path, const std::vector<std::string>& codes,
                                     const SheetOptions& options = {});

// The stock table, one stock a line, as quillorin-cli --sheet list prints it.
QUILLORIN_API std::string StockList();

}  // namespace quillorin

#endif  // QUILLORIN_SHEET_HPP
