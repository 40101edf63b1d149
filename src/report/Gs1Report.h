// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a GS1 verifier would say of a symbol before it is printed: its
// X-dimension, bar height, quiet zones, add-on gap, human-readable digits,
// check digit, pixel grid, colours at 660 nm and whether it scans, each
// judged against the GS1 figures for its type at retail, and a verdict with
// every reason it fails.
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "report/PredictedGrade.h"
#include "symbol/Gs1Figures.h"

namespace report {

// What was measured of one symbol as its output holds it (the pixel rows
// of a picture, the sizes of a vector file, a label as its sheet draws it);
// the report judges it.
struct SymbolFacts {
  std::string code;    // as given
  long long line = 0;  // its line in a batch, 0 for one code
  bool drawn = false;  // false: no symbol; problem says why, nothing else counts
  std::string problem;

  std::string type = "EAN-13";  // EAN-13, EAN-8, UPC-A, UPC-E, ISBN or ISSN
  double xMillimetres = 0;
  // --bwr: each bar drawn this much narrower than its modules (as drawn).
  double barReductionMillimetres = 0;
  bool barReductionGiven = false;
  std::optional<double> dpi;                           // the printer's resolution, when known
  double barHeightModules = 0;                         // the data bars as drawn (the guards reach further)
  double nominalBarHeightModules = kNominalBarHeight;  // the type's (EAN-8's are shorter)
  double quietLeft = 0, quietRight = 0;                // as drawn, modules
  double quietLeftRequired = kQuietLeft, quietRightRequired = kQuietRight;  // the type's own
  bool addOn = false;                                                       // the right quiet zone is the add-on's
  std::optional<double> addOnGap;  // modules from the symbol's last bar to the add-on's first
  bool humanReadable = true;       // digits printed with the bars
  int checkGiven = -1, checkComputed = -1;
  std::string checkDigitProblem;  // "" for EAN-13's own wording, else the type's (ISBN-10 check digits)
  bool scans = false;
  std::string decoded;  // what the reader read ("" = nothing)
  // The colours as printed (inverted where the picture is): bars and digits, and what lies behind them.
  TColor barColour = clBlack, backgroundColour = clWhite;
  bool transparent = false;  // no background: the substrate's own
  // With --print-gain or --bwr: the grade a verifier would give it printed
  // with printGain mm of press gain.
  std::optional<PredictedGrade> predicted;
  double printGain = 0;
};

struct SymbolReport {
  SymbolFacts facts;
  double magnification = 0;               // percent of nominal
  double nominalHeightMillimetres = 0;    // the type's nominal bars at this X
  double heightPercent = 0;               // of nominal
  std::optional<double> pixelsPerModule;  // at dpi
  std::optional<bool> wholePixels;
  bool checkDigitOk = false;
  // At 660 nm, percent; the background's and the contrast unknown where it is transparent.
  double barReflectance = 0;
  std::optional<double> backgroundReflectance, symbolContrast;
  char contrastGrade = 0;  // 'A' to 'F'; 0 where the substrate decides
  bool pass = false;
  std::vector<std::string> reasons;  // each thing that fails, in the order above
  std::vector<std::string> notes;    // what the report cannot judge from the file alone
};

SymbolReport JudgeSymbol(const SymbolFacts& facts);

// The right quiet zone GS1 asks of the symbol: the add-on's own after one, else its type's.
double RightQuietZoneRequired(const SymbolFacts& facts);

// What was measured of a 2D symbol (alone, or beside a linear one).
struct MatrixFacts {
  std::string code;  // as given
  long long line = 0;
  bool drawn = false;  // false: no symbol; problem says why
  std::string problem;

  std::string symbol;  // "GS1 DataMatrix", "QR Code"
  double xMillimetres = 0;
  std::optional<double> dpi;
  int rows = 0, columns = 0;
  double quietZone = 0;  // the narrowest side's, modules
  int qrVersion = 0;     // QR Code only
  char qrLevel = 0;      // QR Code only: 'L', 'M', 'Q' or 'H'
  bool scans = false;
  std::string readProblem;  // how what was read differs from the data ("" when it scans)
};

struct MatrixReport {
  MatrixFacts facts;
  XRange range{};                         // GS1's X for the symbol at retail point of sale
  double magnification = 0;               // percent of the target X
  double quietZoneRequired = 0;           // modules
  std::optional<double> pixelsPerModule;  // at dpi
  std::optional<bool> wholePixels;
  bool pass = false;
  std::vector<std::string> reasons;
};

MatrixReport JudgeMatrix(const MatrixFacts& facts);
std::string ReportTableRows(const MatrixReport& report);
std::string ReportJson(const MatrixReport& report);

// The table's heading line, one symbol's row (and its reasons beneath), for stdout.
std::string ReportTableHeading();
std::string ReportTableRows(const SymbolReport& report);

// One line of JSON: one object, the fields the README lists.
std::string ReportJson(const SymbolReport& report);

}  // namespace report
