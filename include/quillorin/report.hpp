// SPDX-License-Identifier: Apache-2.0
// What a GS1 verifier would say of an EAN-13 symbol as the options draw it,
// as quillorin-cli --report says it.
#ifndef QUILLORIN_REPORT_HPP
#define QUILLORIN_REPORT_HPP

#include <quillorin/export.h>
#include <quillorin/options.hpp>
#include <quillorin/symbol.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillorin {

struct ReportOptions {
  DrawOptions drawing{};
  Format format = Format::Bmp;  // as a picture (BMP, PNG) or a vector file (SVG, PDF, EPS)
  // Or as on the labels of this stock (a name or the custom form, as
  // SheetOptions::stock); gs1 is then implied.
  std::optional<std::string> sheet{};
};

// The fields of one line of --report=json.
struct Report {
  std::string code;    // as given
  bool drawn = false;  // false: no symbol; problem says why, and only pass and reasons count
  std::string problem;
  double xDimensionMm = 0;
  double magnificationPercent = 0;
  std::optional<double> dpi{};  // the printer's, when known
  std::optional<double> pixelsPerModule{};
  std::optional<bool> wholePixels{};
  double barHeightMm = 0, barHeightModules = 0;
  double nominalBarHeightMm = 0;
  double barHeightPercent = 0, truncationPercent = 0;
  double quietZoneLeftModules = 0, quietZoneRightModules = 0;
  std::optional<int> checkDigitGiven{};
  int checkDigitComputed = -1;
  bool checkDigitOk = false;
  bool scans = false;
  std::string decoded;  // what the reader read ("" nothing)
  bool pass = false;
  std::vector<std::string> reasons;  // each thing that fails
};

// The report on a code text ("CODE" or "CODE+ADDON", EAN-13), drawn as
// options say and read back. A text that gives no symbol gets a report
// that says so. Throws OptionError, SheetError (a stock the symbol does not
// fit), FontError.
QUILLORIN_API Report ReportOn(std::string_view codeText, const ReportOptions& options = {});

// The same for a symbol read before (its text); the report takes EAN-13
// symbols only: another type throws Error.
QUILLORIN_API Report ReportOn(const Symbol& symbol, const ReportOptions& options = {});

// The report as one line of JSON with its newline, byte for byte the line
// quillorin-cli --report=json writes for one code.
QUILLORIN_API std::string ReportJson(const Report& report);

}  // namespace quillorin

#endif  // QUILLORIN_REPORT_HPP
