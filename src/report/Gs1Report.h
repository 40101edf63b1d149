// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a GS1 verifier would say of a symbol before it is printed: its
// X-dimension, bar height, quiet zones, check digit, pixel grid and whether
// it scans, each judged against the GS1 figures for EAN-13 at retail, and a
// verdict with every reason it fails.
#include <optional>
#include <string>
#include <vector>

#include "report/PredictedGrade.h"
#include "symbol/Gs1Figures.h"

namespace report {

// What was measured of one symbol; the report judges it.
struct SymbolFacts {
  std::string code;    // as given
  long long line = 0;  // its line in a batch, 0 for one code
  bool drawn = false;  // false: no symbol; problem says why, nothing else counts
  std::string problem;

  double xMillimetres = 0;
  // --bwr: each bar drawn this much narrower than its modules (as drawn).
  double barReductionMillimetres = 0;
  bool barReductionGiven = false;
  std::optional<double> dpi;             // the printer's resolution, when known
  double barHeightModules = 0;           // the data bars (the guards reach further)
  double quietLeft = 0, quietRight = 0;  // modules
  bool addOn = false;                    // the right quiet zone is the add-on's
  int checkGiven = -1, checkComputed = -1;
  bool scans = false;
  std::string decoded;  // what the reader read ("" = nothing)
  // With --print-gain or --bwr: the grade a verifier would give it printed
  // with printGain mm of press gain.
  std::optional<PredictedGrade> predicted;
  double printGain = 0;
};

struct SymbolReport {
  SymbolFacts facts;
  double magnification = 0;               // percent of nominal
  double nominalHeightMillimetres = 0;    // 69.24 X
  double heightPercent = 0;               // of nominal
  std::optional<double> pixelsPerModule;  // at dpi
  std::optional<bool> wholePixels;
  bool checkDigitOk = false;
  bool pass = false;
  std::vector<std::string> reasons;  // each thing that fails, in the order above
};

SymbolReport JudgeSymbol(const SymbolFacts& facts);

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
