// SPDX-License-Identifier: Apache-2.0
// Parsing of the command line and of batch lines, against the option table.
#include "cli/Options.h"

#include <cstddef>
#include <limits>

#include "cli/Messages.h"
#include "cli/OptionTable.h"
#include "formats/PrintLayout.h"
#include "gs1/DigitalLink.h"
#include "gs1/ElementString.h"
#include "gs1/Gs1Error.h"
#include "labels/LabelSheet.h"
#include "platform/FontRaster.h"
#include "platform/PlainText.h"
#include "platform/SysUtils.h"
#include "print/PrintCommand.h"

namespace cli {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDecimal(std::string_view text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// An integer in [low, high]; the system's conversion text for anything that
// is not a number at all. why, if given, follows the range.
long ParseInteger(const std::string& option, const std::string& text, long low, long high, const char* why = "") {
  const auto outOfRange = [&] {
    return UsageError(option + ": " + Cut(text) + " is out of range " + std::to_string(low) + ".." +
                      std::to_string(high) + why);
  };
  int value = 0;
  try {
    value = StrToInt(text);
  } catch (const EConvertError&) {
    if (IsDecimal(text)) throw outOfRange();  // a number, but beyond int
    // The conversion's own text, with a long value cut as codes are.
    throw UsageError(option + ": '" + Cut(text) + "' is not a valid integer value");
  }
  if (value < low || value > high) throw outOfRange();
  return value;
}

std::int16_t ParseInt16(const std::string& option, const std::string& text) {
  return static_cast<std::int16_t>(
      ParseInteger(option, text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The sizes in points whose digits the canvas can draw: those that give it
// an em height it accepts.
std::pair<long, long> DrawableFontSizes() {
  static const std::pair<long, long> range = [] {
    long low = 0, high = -1;
    for (long points = std::numeric_limits<std::int16_t>::min(); points <= std::numeric_limits<std::int16_t>::max();
         ++points) {
      const int pixels = FontPixelsForPoints(static_cast<int>(points));
      if (pixels < kMinFontPixels || pixels > kMaxFontPixels) continue;
      if (high < low) low = points;
      high = points;
    }
    return std::pair{low, high};
  }();
  return range;
}

std::int16_t ParseFontSize(const std::string& option, const std::string& text) {
  const auto [low, high] = DrawableFontSizes();
  return static_cast<std::int16_t>(ParseInteger(option, text, low, high, " (the sizes the digits can be drawn in)"));
}

TColor ParseColorOption(const std::string& option, const std::string& text) {
  if (auto color = ParseColor(text)) return *color;
  throw UsageError(option + ": '" + Cut(text) + "' is not a colour (use #RRGGBB or black, white, red, green, blue)");
}

// "C,M,Y,K", each a percentage from 0 to 100 in plain decimals.
std::optional<Cmyk> ParsePercentages(std::string_view text) {
  double inks[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view part = text.substr(0, comma);
    std::size_t digits = 0, dots = 0;
    for (char c : part) {
      if (c >= '0' && c <= '9')
        ++digits;
      else if (c == '.')
        ++dots;
      else
        return std::nullopt;
    }
    if (digits == 0 || digits > 9 || dots > 1) return std::nullopt;
    inks[i] = std::stod(std::string(part)) / 100;
    if (inks[i] > 1) return std::nullopt;
    text = comma < text.size() ? text.substr(comma + 1) : std::string_view();
  }
  return Cmyk{inks[0], inks[1], inks[2], inks[3]};
}

// A colour option that takes process inks too: cmyk:C,M,Y,K, or a colour as ParseColorOption.
TColor ParsePaintOption(const std::string& option, const std::string& text, std::optional<Cmyk>& inks) {
  inks.reset();
  if (text.size() >= 5 && EqualsIgnoringCase(std::string_view(text).substr(0, 5), "cmyk:")) {
    inks = ParsePercentages(std::string_view(text).substr(5));
    if (!inks)
      throw UsageError(option + ": '" + Cut(text) +
                       "' is not a colour of process inks (use cmyk:C,M,Y,K, each 0 to 100 percent)");
    return RgbOfCmyk(*inks);
  }
  return ParseColorOption(option, text);
}

// The longest spot ink name taken; PDF names may hold 127 bytes.
constexpr std::size_t kMaxSpotName = 63;

// --spot NAME[:C,M,Y,K]: a name of printable ASCII (no colon), not one a
// Separation reserves, and its stand-in if given.
void ParseSpot(const std::string& option, const std::string& text, formats::Drawing& drawing) {
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  if (name.empty() || name.size() > kMaxSpotName)
    throw UsageError(option + ": the ink's name must have 1 to " + std::to_string(kMaxSpotName) + " characters");
  for (unsigned char c : name)
    if (c < ' ' || c > '~')
      throw UsageError(option + ": '" + Cut(name) + "': the ink's name takes printable ASCII characters only");
  if (name == "All" || name == "None")
    throw UsageError(option + ": '" + name + "' names no ink of its own in PDF (it means every plate or none)");
  drawing.spotInk = name;
  drawing.spotStandIn.reset();
  if (colon != std::string::npos) {
    drawing.spotStandIn = ParsePercentages(std::string_view(text).substr(colon + 1));
    if (!drawing.spotStandIn)
      throw UsageError(option + ": '" + Cut(text.substr(colon + 1)) +
                       "' is not a process stand-in (use NAME:C,M,Y,K, each 0 to 100 percent)");
  }
}

constexpr struct {
  const char* name;
  PictureFormat format;
} kFormats[] = {{"bmp", PictureFormat::Bmp},
                {"png", PictureFormat::Png},
                {"svg", PictureFormat::Svg},
                {"pdf", PictureFormat::Pdf},
                {"eps", PictureFormat::Eps}};
constexpr const char* kFormatList = "bmp, png, svg, pdf or eps";

std::optional<PictureFormat> FormatNamed(std::string_view name) {
  for (const auto& f : kFormats)
    if (EqualsIgnoringCase(name, f.name)) return f.format;
  return std::nullopt;
}

const char* FormatName(PictureFormat format) {
  for (const auto& f : kFormats)
    if (f.format == format) return f.name;
  return "";
}

// A type's name in any case, as -t takes it ("UPCA" is upca).
std::optional<RetailType> TypeNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = Lower(c);
  return RetailTypeFromName(lower);
}

// A 2D type's name in any case ("QR" is qr).
std::optional<MatrixType> MatrixTypeNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = Lower(c);
  return MatrixTypeFromName(lower);
}

PictureFormat ParseFormat(const std::string& option, const std::string& text) {
  if (auto format = FormatNamed(text)) return *format;
  throw UsageError(option + ": '" + Cut(text) + "' is not a format (use " + kFormatList + ")");
}

// The extension of a file name's last part ("" for none; a leading dot
// alone, as in ".hidden", makes none).
std::string_view ExtensionOf(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const auto dot = last.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return last.substr(dot + 1);
}

// A real number in (0, high], written in plain decimal ("0.33", "300").
double ParsePositive(const std::string& option, const std::string& text, double high) {
  std::size_t i = 0, digits = 0;
  bool dot = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else if (text[i] == '.' && !dot)
      dot = true;
    else
      break;
  }
  if (text.empty() || i != text.size() || digits == 0 || digits > 12)
    throw UsageError(option + ": '" + Cut(text) + "' is not a number (write it like 0.33 or 300)");
  const double value = std::stod(text);
  if (!(value > 0) || value > high)
    throw UsageError(option + ": " + text + " is out of range (more than 0, at most " +
                     std::to_string(static_cast<long>(high)) + ")");
  return value;
}

constexpr long kMaxModule = 64;  // pixels per module: pictures up to some 7,000 pixels wide
constexpr double kMaxDpi = 10000;
constexpr double kMaxMillimetres = 1000;
constexpr double kMaxGain = 1;  // millimetres of press gain, more than any X loses

constexpr long kMaxJobs = 1024;
constexpr long kMaxCopies = 1000000;
constexpr long kMaxColumn = 100000;
constexpr long kMaxStartLabel = 10000;  // more than any sheet holds; the stock's own count is checked after

// The options of sheets, printing and the report, against each other.
void CheckSheetAndPrint(Options& o, bool batch) {
  if (o.sheet) {
    if (o.outDir) throw UsageError("--sheet writes one PDF file: name it with -o, not --out-dir");
    if ((o.format || (o.output && *o.output != "-")) && EffectiveFormat(o) != PictureFormat::Pdf)
      throw UsageError("--sheet writes PDF: leave out --format, and name the file .pdf");
    if (o.module) throw UsageError("--sheet draws at an X in millimetres: use --x-dim, not --module");
    o.gs1 = true;  // labels carry GS1 symbols: quiet zones, nominal height, OCR-B digits
    if (o.angle != 0) throw UsageError("--sheet draws every label upright; leave out --angle");
    if (o.startLabel >= o.sheet->LabelsPerSheet())
      throw UsageError("--start-label: " + std::to_string(o.startLabel) + " is not less than the " +
                       std::to_string(o.sheet->LabelsPerSheet()) + " labels of a sheet");
    if (!o.output) o.output = "labels.pdf";
    o.format = PictureFormat::Pdf;
  } else {
    if (o.copies != 1) throw UsageError("--copies needs --sheet");
    if (o.startLabel != 0) throw UsageError("--start-label needs --sheet");
  }
  if ((o.sheet || o.report != ReportFormat::None) && o.type != RetailType::Ean13)
    throw UsageError(std::string(o.sheet ? "--sheet" : "--report") + " takes EAN-13 codes; leave out --type");
  if (o.printGain && o.report == ReportFormat::None)
    throw UsageError("--print-gain predicts the grade --report gives; add --report");
  if (o.print) {
    if (o.report != ReportFormat::None) throw UsageError("--report writes nothing to print; leave out --print");
    if (batch && !o.sheet) throw UsageError("--print with --batch needs --sheet (one file for the whole batch)");
    if (o.output && *o.output == "-") throw UsageError("--print needs a file, not standard output");
  }
}

// --bwr MM or --bwr N%: at most half the module, which is all a bar may lose.
void ParseBarReduction(const std::string& option, const std::string& text, formats::Drawing& drawing) {
  const bool ofX = !text.empty() && text.back() == '%';
  drawing.barReductionOfX = ofX;
  if (text == "0" || text == "0%") {  // none, as a script may spell it
    drawing.barReduction = 0;
    return;
  }
  drawing.barReduction =
      ofX ? ParsePositive(option, text.substr(0, text.size() - 1), 50) : ParsePositive(option, text, kMaxMillimetres);
}

// The narrowest bar, one module, must keep at least half its width: checked
// wherever the module is known before drawing (a sheet's largest fitting X
// is chosen without the reduction, so it is checked too).
void CheckBarReduction(const Options& o) {
  if (o.barReduction == 0 || o.barReductionOfX) return;  // a share of X is at most 50% already
  const std::string asked = "--bwr " + Shortest(o.barReduction, 6) + " mm";
  double x = 0;
  if (o.sheet) {
    try {
      x = o.xDimension ? *o.xDimension : labels::SheetX(o, *o.sheet).xMillimetres;
    } catch (const std::exception&) {  // the layout's font: the run says so
      return;
    }
  } else {
    const formats::ModuleSize module = formats::ModuleSizeFor(o, EffectiveFormat(o));
    if (!IsVector(EffectiveFormat(o))) {
      if (2 * module.reductionPixels > module.pixels)
        throw UsageError(asked + " is " + std::to_string(module.reductionPixels) + " pixels at " +
                         Shortest(o.Dpi(), 3) + " dpi, which would leave the narrowest bars " +
                         std::to_string(module.pixels - module.reductionPixels) + " of the module's " +
                         std::to_string(module.pixels) + " pixels, less than half a module");
      return;
    }
    x = module.millimetres;
  }
  if (x > 0 && 2 * o.barReduction > x + 1e-9)
    throw UsageError(asked + " would leave the narrowest bars " + Fixed(x - o.barReduction, 3) + " mm wide at X = " +
                     Fixed(x, 3) + " mm, less than half a module; give at most " + Shortest(x / 2, 4) + " mm");
}

// Process and spot inks exist in PDF and EPS only, and have no complement.
void CheckPressColours(const Options& o) {
  if (!o.PressColours()) return;
  const char* which = o.spotInk       ? "--spot"
                      : o.processInks ? "--color-space cmyk"
                      : o.barInks     ? "--bar-color cmyk:"
                                      : "--background cmyk:";
  const PictureFormat format = EffectiveFormat(o);
  if (format != PictureFormat::Pdf && format != PictureFormat::Eps)
    throw UsageError(std::string(which) + " paints in PDF and EPS only, not " +
                     (format == PictureFormat::Svg   ? "SVG"
                      : format == PictureFormat::Png ? "PNG"
                                                     : "BMP") +
                     " (use --format pdf or eps)");
  if (o.invert) throw UsageError(std::string(which) + " paints inks, which have no complement; leave out --invert");
}

// The option a long name stands for: its exact name, or the start of only
// one option's name, as getopt_long takes them ("--ang" is --angle).
const OptionDef& FindLong(std::string_view name) {
  const OptionDef* found = nullptr;
  std::string candidates;
  int matches = 0;
  for (const auto& o : kOptions) {
    const std::string_view longName = o.longName;
    if (name == longName) return o;
    if (!name.empty() && longName.substr(0, name.size()) == name) {  // "--=x" starts no name
      found = &o;
      ++matches;
      candidates += std::string(" '--") + o.longName + "'";
    }
  }
  if (matches == 1) return *found;
  if (matches > 1) throw UsageError("option '--" + std::string(name) + "' is ambiguous; possibilities:" + candidates);
  throw UsageError("unknown option '--" + Cut(name) + "'");
}

const OptionDef* FindShort(char name) {
  for (const auto& o : kOptions)
    if (o.shortName != 0 && name == o.shortName) return &o;
  return nullptr;
}

}  // namespace

std::optional<TColor> ParseColor(std::string_view text) {
  if (text.size() == 7 && text[0] == '#') {
    int v[6];
    for (int i = 0; i < 6; ++i)
      if ((v[i] = HexValue(text[1 + i])) < 0) return std::nullopt;
    return RGB(static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
               static_cast<std::uint8_t>(v[4] * 16 + v[5]));
  }
  static constexpr struct {
    const char* name;
    TColor color;
  } kNames[] = {{"black", clBlack}, {"white", clWhite}, {"red", clRed}, {"green", clGreen}, {"blue", clBlue}};
  for (const auto& n : kNames)
    if (EqualsIgnoringCase(text, n.name)) return n.color;
  return std::nullopt;
}

PictureFormat EffectiveFormat(const Options& options) {
  if (options.format) return *options.format;
  if (options.output && *options.output != "-")
    if (auto format = FormatNamed(ExtensionOf(*options.output))) return *format;
  return PictureFormat::Bmp;
}

namespace {

// The command line as given: each option's value converted, nothing yet
// checked against the others.
struct GivenArguments {
  Options options;       // the values of the options given; action set only by --help, --version, --sheet list
  bool decided = false;  // --help, --version or --sheet list: nothing else counts
  std::vector<std::string> codes;
  std::optional<std::string> batchFile;
  std::optional<std::int16_t> fontSize;  // unset: the window's size
  // The argument after an option that may take a value but only after '='
  // (--print QUEUE), when it became one of the codes.
  std::optional<UsageError::SpacedValue> spacedValue;
};

// The word after --print or --report, when it could have been meant as its
// value: whether it is one of the values the option knows (a queue only
// lpstat can tell).
UsageError::SpacedValue SpacedValueOf(const OptionDef& entry, const std::string& word) {
  UsageError::SpacedValue spaced{std::string("--") + entry.longName, word};
  spaced.known = entry.id == OptionId::Report && EqualsIgnoringCase(word, "json");
  return spaced;
}

// Takes one option into given; true once it decides the run (--help,
// --version, --sheet list). shown is the option as messages name it, value
// its value if it takes one (hasValue false: an optional value left out).
bool TakeOption(GivenArguments& given, const OptionDef& entry, const std::string& shown, const std::string& value,
                bool hasValue = true) {
  switch (entry.id) {
    case OptionId::Help: given.options.action = Action::Help; return given.decided = true;
    case OptionId::Version: given.options.action = Action::Version; return given.decided = true;
    case OptionId::Output:
      if (value.empty()) throw UsageError(shown + ": the file name is empty");
      given.options.output = value;
      break;
    case OptionId::BarColor: given.options.barColor = ParsePaintOption(shown, value, given.options.barInks); break;
    case OptionId::FillColor: given.options.fillColor = ParseColorOption(shown, value); break;
    case OptionId::FontSize: given.fontSize = ParseFontSize(shown, value); break;
    case OptionId::Angle: given.options.angle = ParseInt16(shown, value); break;
    case OptionId::Invert: given.options.invert = true; break;
    case OptionId::NoValidate: given.options.validate = false; break;
    case OptionId::Verify: given.options.verify = true; break;
    case OptionId::Quiet: given.options.quiet = true; break;
    case OptionId::Format: given.options.format = ParseFormat(shown, value); break;
    case OptionId::Batch:
      if (value.empty()) throw UsageError(shown + ": the file name is empty");
      given.batchFile = value;
      break;
    case OptionId::OutDir:
      if (value.empty()) throw UsageError(shown + ": the directory name is empty");
      given.options.outDir = value;
      break;
    case OptionId::Jobs: given.options.jobs = static_cast<unsigned>(ParseInteger(shown, value, 1, kMaxJobs)); break;
    case OptionId::Module: given.options.module = static_cast<int>(ParseInteger(shown, value, 1, kMaxModule)); break;
    case OptionId::Dpi: given.options.dpi = ParsePositive(shown, value, kMaxDpi); break;
    case OptionId::XDim: given.options.xDimension = ParsePositive(shown, value, kMaxMillimetres); break;
    case OptionId::BarReduction: ParseBarReduction(shown, value, given.options); break;
    case OptionId::QuietZones: given.options.quietZones = true; break;
    case OptionId::Height: given.options.barHeight = ParsePositive(shown, value, kMaxMillimetres); break;
    case OptionId::Gs1: given.options.gs1 = true; break;
    case OptionId::NoText: given.options.noText = true; break;
    case OptionId::IsbnText: given.options.isbnText = true; break;
    case OptionId::Type:
      if (const auto type = TypeNamed(value)) {
        given.options.type = *type;
        given.options.matrixType.reset();
      } else if (const auto matrix = MatrixTypeNamed(value)) {
        given.options.type = RetailType::Ean13;
        given.options.matrixType = *matrix;
      } else {
        throw UsageError(shown + ": '" + value +
                         "' is not ean13, ean8, upca, upce, isbn or issn, nor a 2D type (datamatrix, qr)");
      }
      break;
    case OptionId::DmShape:
      if (value == "square")
        given.options.matrix.shape = DataMatrixShape::Square;
      else if (value == "rect")
        given.options.matrix.shape = DataMatrixShape::Rectangle;
      else
        throw UsageError(shown + ": '" + Cut(value) + "' is not square or rect");
      break;
    case OptionId::DigitalLink:
      try {
        given.options.matrix.digitalLink = gs1::CheckedPrefix(hasValue ? value : gs1::kGs1Resolver);
      } catch (const gs1::Gs1Error& e) { throw UsageError(shown + ": " + e.Message()); }
      break;
    case OptionId::DlText: given.options.matrix.uriText = true; break;
    case OptionId::QrLevel:
      if (value.size() == 1 && std::string_view("LMQH").find(value[0]) != std::string_view::npos)
        given.options.matrix.qrLevel = value[0] == 'L'   ? QrLevel::L
                                       : value[0] == 'M' ? QrLevel::M
                                       : value[0] == 'Q' ? QrLevel::Q
                                                         : QrLevel::H;
      else
        throw UsageError(shown + ": '" + Cut(value) + "' is not L, M, Q or H");
      break;
    case OptionId::With2d:
      if (const auto matrix = MatrixTypeNamed(value))
        given.options.with2d = *matrix;
      else
        throw UsageError(shown + ": '" + Cut(value) + "' is not datamatrix or qr");
      break;
    case OptionId::Ai: try { given.options.extraAis = gs1::ReadElementString(value);
      } catch (const gs1::Gs1Error& e) { throw UsageError(shown + ": " + e.Message()); }
      for (const gs1::Element& e : given.options.extraAis)
        if (e.ai == "01") throw UsageError(shown + ": (01) is the code's own GTIN; leave it out");
      break;
    case OptionId::Background:
      given.options.transparent = EqualsIgnoringCase(value, "none");
      given.options.backgroundInks.reset();
      given.options.background =
          given.options.transparent ? clWhite : ParsePaintOption(shown, value, given.options.backgroundInks);
      break;
    case OptionId::ColorSpace:
      if (EqualsIgnoringCase(value, "cmyk"))
        given.options.processInks = true;
      else if (EqualsIgnoringCase(value, "rgb"))
        given.options.processInks = false;
      else
        throw UsageError(shown + ": '" + Cut(value) + "' is not a colour space (use rgb or cmyk)");
      break;
    case OptionId::Spot: ParseSpot(shown, value, given.options); break;
    case OptionId::Sheet:
      if (EqualsIgnoringCase(value, "list")) {
        given.options.action = Action::StockList;
        return given.decided = true;
      }
      try {
        given.options.sheet = labels::ParseSheet(value);
      } catch (const labels::SheetError& e) { throw UsageError(shown + ": " + e.what()); }
      break;
    case OptionId::Copies: given.options.copies = ParseInteger(shown, value, 1, kMaxCopies); break;
    case OptionId::StartLabel: given.options.startLabel = ParseInteger(shown, value, 0, kMaxStartLabel); break;
    case OptionId::Print:
      given.options.print = true;
      if (hasValue) {
        if (const std::string problem = print::QueueNameProblem(value); !problem.empty())
          throw UsageError(shown + ": " + problem);
        given.options.printQueue = value;
      }
      break;
    case OptionId::Column:
      if (value.empty()) throw UsageError(shown + ": give a field's number or its name in the header");
      given.options.columnNumber = 0;
      given.options.columnName.clear();
      if (value.find_first_not_of("0123456789") == std::string::npos)
        given.options.columnNumber =
            static_cast<std::size_t>(ParseInteger(shown, value, 1, kMaxColumn, " (fields count from 1)"));
      else
        given.options.columnName = value;
      break;
    case OptionId::PrintGain:
      // Gain as ink spreads, or loss (negative) as it does not; at most a module's worth either way.
      if (value == "0")
        given.options.printGain = 0;
      else if (!value.empty() && value[0] == '-')
        given.options.printGain = -ParsePositive(shown, value.substr(1), kMaxGain);
      else
        given.options.printGain = ParsePositive(shown, value, kMaxGain);
      break;
    case OptionId::Report:
      if (hasValue && !EqualsIgnoringCase(value, "json"))
        throw UsageError(shown + ": '" + value + "' is not a report format (--report or --report=json)");
      given.options.report = hasValue ? ReportFormat::Json : ReportFormat::Table;
      break;
  }
  return false;
}

// Reads the arguments as getopt_long does, converting each value.
GivenArguments ReadArguments(const std::vector<std::string>& args) {
  GivenArguments given;
  bool endOfOptions = false;
  std::size_t spacedIndex = args.size();  // the argument after an option with an optional value
  std::optional<UsageError::SpacedValue> spaced;
  // The value of an option that was given without one: the next argument.
  const auto nextValue = [&](std::size_t& i, const std::string& shown) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(shown + " needs a value");
    return args[++i];
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (endOfOptions || arg.size() < 2 || arg[0] != '-') {  // "-" alone is an operand
      if (i == spacedIndex && !endOfOptions) given.spacedValue = spaced;
      given.codes.push_back(arg);
      continue;
    }
    if (arg == "--") {
      endOfOptions = true;
      continue;
    }

    if (arg[1] == '-') {  // --name, --name=VALUE, --name VALUE, or a unique start of a name
      const std::size_t eq = arg.find('=');
      const OptionDef& entry = FindLong(std::string_view(arg).substr(2, eq == std::string::npos ? eq : eq - 2));
      const std::string shown = std::string("--") + entry.longName;
      std::string value;
      if (eq != std::string::npos) {
        if (!entry.TakesValue()) throw UsageError(shown + " takes no value");
        value = arg.substr(eq + 1);
      } else if (entry.TakesValue() && !entry.ValueOptional()) {
        value = nextValue(i, shown);
      } else if (entry.ValueOptional() && i + 1 < args.size()) {
        spacedIndex = i + 1;
        spaced = SpacedValueOf(entry, args[i + 1]);
      }
      if (TakeOption(given, entry, shown, value, eq != std::string::npos || !entry.ValueOptional())) return given;
      continue;
    }

    // -x, or a bundle such as -ia90: options without a value, then at most one
    // that takes the rest of the argument, or the next one, as its value.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const std::string shown = std::string("-") + arg[k];
      const OptionDef* entry = FindShort(arg[k]);
      if (!entry) throw UsageError("unknown option '" + shown + "'");
      if (!entry->TakesValue()) {
        if (TakeOption(given, *entry, shown, "")) return given;
        continue;
      }
      const std::string value = k + 1 < arg.size() ? arg.substr(k + 1) : nextValue(i, shown);
      if (TakeOption(given, *entry, shown, value)) return given;
      break;
    }
  }

  return given;
}

// The options given, checked against each other, and what they leave to defaults.
Options CheckArguments(GivenArguments given) {
  Options options = std::move(given.options);
  CheckSheetAndPrint(options, given.batchFile.has_value());
  // An output name whose extension names no format would otherwise get a
  // file of another format under that name.
  if (options.output && *options.output != "-" && !options.format) {
    const std::string_view extension = ExtensionOf(*options.output);
    if (!extension.empty() && !FormatNamed(extension))
      throw UsageError("-o " + Cut(*options.output) + ": '." + Cut(std::string(extension)) +
                       "' is not a format this tool writes (use " + kFormatList + ", or --format)");
  }
  // Nor may --format give a file a name that says another format.
  if (options.output && *options.output != "-" && options.format) {
    const auto named = FormatNamed(ExtensionOf(*options.output));
    if (named && *named != *options.format) {
      const std::string given = FormatName(*options.format), other = FormatName(*named);
      throw UsageError("--format " + given + ", but -o " + Cut(*options.output) + " names " +
                       (other == "eps" ? "an " : "a ") + other + " file: name it ." + given +
                       ", or leave out --format");
    }
  }
  if (options.module && options.xDimension) throw UsageError("give either --module or --x-dim, not both");
  // A picture's module is a whole number of pixels, at least one: an X under
  // half a pixel would come out twice or more as wide as asked.
  if (options.xDimension && !options.sheet && !IsVector(EffectiveFormat(options))) {
    const double pixels = *options.xDimension * options.Dpi() / 25.4;
    if (pixels < 0.5)
      throw UsageError("--x-dim " + Shortest(*options.xDimension, 6) + " mm is " + Shortest(pixels, 3) + " pixels at " +
                       Shortest(options.Dpi(), 3) +
                       " dpi, less than the half pixel a picture can round to one; give a larger --x-dim or --dpi, "
                       "or a vector format (svg, pdf, eps)");
  }
  if (options.isbnText && options.noText) throw UsageError("--isbn-text is text: leave out --no-text");
  if (options.matrix.uriText && options.noText) throw UsageError("--dl-text is text: leave out --no-text");
  if (!options.extraAis.empty() && !options.with2d) throw UsageError("--ai gives the AIs of --with-2d's symbol");
  if (options.with2d && options.matrixType)
    throw UsageError(std::string("--with-2d puts a 2D symbol beside a linear one; --type ") +
                     MatrixTypeName(*options.matrixType) + " draws one alone");
  if (options.matrixType && options.barHeight)
    throw UsageError("--height is the bars' height of a linear symbol; a 2D symbol's size is its modules'");
  if (given.fontSize) options.fontSize = *given.fontSize;
  if (options.gs1 && given.fontSize) throw UsageError("--gs1 sets the digits' size itself; leave out --font-size");
  if (options.transparent &&
      (EffectiveFormat(options) == PictureFormat::Bmp || EffectiveFormat(options) == PictureFormat::Eps))
    throw UsageError("--background none needs a format with transparency (png, svg or pdf)");
  CheckPressColours(options);
  CheckBarReduction(options);

  // A code that came from an option's value written after a space: the
  // error says so.
  const auto codesError = [&](const std::string& message) {
    UsageError error(message);
    error.spacedValue = given.spacedValue;
    return error;
  };
  if ((options.columnNumber > 0 || !options.columnName.empty()) && !given.batchFile)
    throw UsageError("--column reads the fields of a batch file: give --batch FILE");
  if (given.batchFile) {
    if (!given.codes.empty()) throw codesError("give either CODE or --batch, not both");
    if (options.output && !options.sheet) throw UsageError("-o names one picture; with --batch use --out-dir");
    options.action = Action::Batch;
    options.batchFile = *given.batchFile;
    return options;
  }
  if (given.codes.empty()) throw UsageError("no CODE given (or --batch FILE)");
  // "--report json" alone: json is no code, and what was meant is plain.
  if (given.codes.size() == 1 && given.spacedValue && given.spacedValue->known)
    throw codesError("no CODE given (or --batch FILE)");
  if (given.codes.size() > 1) throw codesError("one CODE at a time; for many use --batch");
  if (options.output && options.outDir) throw UsageError("give either -o or --out-dir, not both");
  options.action = Action::Single;
  options.code = given.codes.front();
  return options;
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& args) {
  GivenArguments given = ReadArguments(args);
  if (given.decided) return std::move(given.options);
  return CheckArguments(std::move(given));
}

std::optional<std::string_view> ParseBatchLine(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t end = line.size();
  while (end > 0 && blank(line[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
  line = line.substr(start, end - start);
  if (line.empty() || line.front() == '#') return std::nullopt;
  return line;
}

}  // namespace cli
