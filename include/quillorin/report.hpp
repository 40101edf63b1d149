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
  // The symbol's type and what GS1 asks of it.
  std::string type = "EAN-13";  // EAN-13, EAN-8, UPC-A, UPC-E, ISBN or ISSN
  double nominalBarHeightModules = 69.24;
  double quietZoneLeftRequired = 11, quietZoneRightRequired = 7;  // modules; the add-on's own on the right
  std::optional<double> addOnGapModules{};                        // as drawn, when there is an add-on
  bool humanReadable = true;                                      // digits printed with the bars
  // The colours at 660 nm, percent; the background's and the contrast
  // unknown (and the grade 0) where the background is transparent.
  double barReflectancePercent = 0;
  std::optional<double> backgroundReflectancePercent{}, symbolContrastPercent{};
  char contrastGrade = 0;          // 'A' to 'F', as ISO/IEC 15416 grades symbol contrast
  std::vector<std::string> notes;  // what cannot be judged from the file alone
};

// The report on a code text ("CODE" or "CODE+ADDON", EAN-13, or another
// retail type after its prefix, "upca:CODE"; on a sheet EAN-13 only), drawn as
// options say and read back. A text that gives no symbol gets a report
// that says so. Throws OptionError, SheetError (a stock the symbol does not
// fit), FontError.
QUILLORIN_API Report ReportOn(std::string_view codeText, const ReportOptions& options = {});

// The same for a symbol read before (its text, of its type).
QUILLORIN_API Report ReportOn(const Symbol& symbol, const ReportOptions& options = {});

// The report as one line of JSON with its newline, byte for byte the line
// quillorin-cli --report=json writes for one code.
QUILLORIN_API std::string ReportJson(const Report& report);

}  // namespace quillorin

#endif  // QUILLORIN_REPORT_HPP
