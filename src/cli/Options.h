// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command line of quillorin-cli and the lines of a batch file, parsed
// without side effects: nothing here prints, exits, reads a file or touches
// the process. Both functions are safe on any input (any bytes, any length).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Drawing.h"
#include "labels/SheetStock.h"
#include "platform/Color.h"
#include "symbol/RetailCode.h"

namespace cli {

// A command line that cannot be run; what() is the message for the user,
// without the program name (e.g. "--angle: 40000 is out of range -32768..32767").
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}

  // The word after an option whose value is optional, taken as a CODE
  // ("--print labels"), where that is what went wrong: the option as given
  // in full, the word, and whether it is one of the option's values.
  struct SpacedValue {
    std::string option, word;
    bool known = false;
  };
  std::optional<SpacedValue> spacedValue;
};

enum class Action {
  Help,       // --help: print the usage text
  Version,    // --version: print the version
  Single,     // CODE: one picture
  Batch,      // --batch FILE|-: one picture per line
  StockList,  // --sheet list: print the stock table
};

using formats::ExtensionFor;
using formats::IsVector;
using formats::PictureFormat;

enum class ReportFormat { None, Table, Json };

// The drawing's parameters (formats::Drawing: --bar-color to --background)
// and what the run does with the pictures.
struct Options : formats::Drawing {
  Action action = Action::Single;

  std::string code;                     // Single: the code, as given (any bytes)
  std::optional<std::string> output;    // Single: -o FILE; "-" is standard output
  std::string batchFile;                // Batch: the file, "-" for standard input
  std::optional<std::string> outDir;    // --out-dir DIR (created if missing)
  std::optional<PictureFormat> format;  // --format; unset: from -o's extension, else BMP
  unsigned jobs = 0;                    // --jobs N; 0: the number of cores

  bool verify = false;  // --verify: decode every picture back
  bool quiet = false;   // --quiet: a batch shows no progress bar and no summary

  // Sheets of labels, printing and the GS1 report.
  std::optional<labels::SheetStock> sheet;   // --sheet: one PDF of labels
  long copies = 1;                           // --copies N
  long startLabel = 0;                       // --start-label K: labels of the first sheet already used
  bool print = false;                        // --print[=QUEUE]
  std::optional<std::string> printQueue;     // unset: lp's default destination
  ReportFormat report = ReportFormat::None;  // --report[=json]
  std::optional<double> printGain;           // --print-gain MM: the report predicts a grade

  // --column: the batch file is CSV or TSV, its codes one field of each
  // line: field columnNumber (from 1), or the one its header names columnName.
  std::size_t columnNumber = 0;  // 0: not by number
  std::string columnName;        // "": not by name
};

// Parses the arguments (without the program name) as getopt_long does.
// Options and the one CODE may come in any order; "--" ends the options.
// Long options take their value as "--name=VALUE" or as the next argument,
// and may be shortened to any start of the name that no other option shares
// ("--ang"). Short options bundle ("-ia90" is -i -a 90) and take their value
// as the rest of the argument or as the next one. --help and --version win as
// soon as they are reached. Throws UsageError for anything that cannot be
// run: an unknown or ambiguous option (naming the options it could be), a
// missing or malformed value, a number outside the routine's 16-bit range,
// CODE together with --batch, -o with --batch or --out-dir, neither CODE nor
// --batch, more than one CODE.
Options ParseArguments(const std::vector<std::string>& args);

// One line of a batch file, without its '\n'. Spaces and tabs at either end
// and CRs at its end are dropped; what is then empty, or begins with '#', is
// skipped (nullopt). Otherwise the code, a view into line, which may still be
// of any length and hold any bytes: whether it can become a picture is the
// routine's business.
std::optional<std::string_view> ParseBatchLine(std::string_view line);

// "#RRGGBB" (hex digits in either case) or black, white, red, green (the
// system's clGreen, #008000) or blue, in any case. nullopt if neither.
std::optional<TColor> ParseColor(std::string_view text);

// The format the pictures are written in: --format if given, else the one
// -o's extension names (any case), else BMP. ParseArguments has refused an
// extension that names no format.
PictureFormat EffectiveFormat(const Options& options);

}  // namespace cli
