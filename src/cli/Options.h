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

#include "Color.h"
#include "RetailCode.h"
#include "SheetStock.h"

namespace cli {

// A command line that cannot be run; what() is the message for the user,
// without the program name (e.g. "--angle: 40000 is out of range -32768..32767").
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

enum class Action {
  Help,     // --help: print the usage text
  Version,  // --version: print the version
  Single,   // CODE: one picture
  Batch,    // --batch FILE|-: one picture per line
  StockList,  // --sheet list: print the stock table
};

enum class PictureFormat { Bmp, Png, Svg, Pdf, Eps };

// Whether a format is drawn as vector graphics (SVG, PDF, EPS) rather than pixels.
bool IsVector(PictureFormat format);

enum class ReportFormat { None, Table, Json };

struct Options {
  Action action = Action::Single;

  std::string code;                     // Single: the code, as given (any bytes)
  std::optional<std::string> output;    // Single: -o FILE; "-" is standard output
  std::string batchFile;                // Batch: the file, "-" for standard input
  std::optional<std::string> outDir;    // --out-dir DIR (created if missing)
  std::optional<PictureFormat> format;  // --format; unset: from -o's extension, else BMP
  unsigned jobs = 0;                    // --jobs N; 0: the number of cores

  // The routine's parameters; the defaults are the window's start-up drawing.
  TColor barColor = clBlack;
  std::int16_t fontSize = 10;
  std::int16_t angle = 0;
  TColor fillColor = clBlack;
  bool invert = false;
  bool validate = true;  // --no-validate turns the check-digit test off

  bool verify = false;  // --verify: decode every picture back
  bool quiet = false;   // --quiet: a batch shows no progress bar and no summary

  RetailType type = RetailType::Ean13;  // --type; a code's own prefix wins
  bool isbnText = false;                // --isbn-text: ISBN and ISSN captions

  // Print sizes and GS1 geometry; each left at its default keeps the window's picture.
  int module = 2;                      // --module N: pixels per module
  bool moduleGiven = false;
  double dpi = 96;                     // --dpi D: recorded in the files, sizes vector output
  bool dpiGiven = false;               // the printer's resolution is known (for sheets and the report)
  std::optional<double> xDimension;    // --x-dim MM: the module's width wanted
  bool quietZones = false;             // --quiet-zones: 11 modules left, 7 right
  std::optional<double> barHeight;     // --height MM: the data bars' height
  bool gs1 = false;                    // --gs1: quiet zones, nominal height, guards, OCR-B digits
  bool noText = false;                 // --no-text
  TColor background = clWhite;         // --background COLOR
  bool transparent = false;            // --background none
  bool fontSizeGiven = false;

  // Whether any option above differs from the window's picture.
  bool PrintLayout() const {
    return moduleGiven || dpi != 96 || xDimension || quietZones || barHeight || gs1 || noText ||
           background != clWhite || transparent;
  }

  // Sheets of labels, printing and the GS1 report.
  std::optional<SheetStock> sheet;         // --sheet: one PDF of labels
  long copies = 1;                         // --copies N
  long startLabel = 0;                     // --start-label K: labels of the first sheet already used
  bool print = false;                      // --print[=QUEUE]
  std::optional<std::string> printQueue;   // unset: lp's default destination
  ReportFormat report = ReportFormat::None;  // --report[=json]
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

// One line of a batch file, without its '\n'. Trailing spaces and CRs are
// dropped; what is then empty, or a line whose first byte is '#', is skipped
// (nullopt). Otherwise the code, a view into line, which may still be of any
// length and hold any bytes: whether it can become a picture is the routine's
// business.
std::optional<std::string_view> ParseBatchLine(std::string_view line);

// "#RRGGBB" (hex digits in either case) or black, white, red, green (the
// system's clGreen, #008000) or blue, in any case. nullopt if neither.
std::optional<TColor> ParseColor(std::string_view text);

// The file extension that goes with a format: ".bmp", ".png", ".svg", ".pdf" or ".eps".
const char* ExtensionFor(PictureFormat format);

// The format the pictures are written in: --format if given, else the one
// -o's extension names (any case), else BMP. ParseArguments has refused an
// extension that names no format.
PictureFormat EffectiveFormat(const Options& options);

}  // namespace cli
