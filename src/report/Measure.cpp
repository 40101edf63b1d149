// SPDX-License-Identifier: Apache-2.0
// The X and resolution a drawing gives, and one symbol described, measured as drawn and read back.
#include "report/Measure.h"

#include "formats/PrintLayout.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/ShownText.h"
#include "platform/SysUtils.h"
#include "symbol/CodeText.h"
#include "symbol/DescribedCode.h"
#include "symbol/RetailCode.h"
#include "symbol/RetailPattern.h"
#include "symbol/SymbolRaster.h"

namespace report {
namespace {

// A place in modules where a picture of pixels a module puts it, in modules
// again (0 pixels: a vector file's, exactly).
double Drawn(double modules, int pixels) {
  return pixels > 0 ? static_cast<double>(ModulesToPixels(modules, pixels)) / pixels : modules;
}

// Within an EAN/UPC symbol no space is wider than four modules: a wider one
// before the last bars is the gap before an add-on.
constexpr double kWidestSpace = 4;

// The format zxing-cpp names a type's symbol by: ISBN and ISSN are EAN-13 symbols.
const char* ReaderFormatOf(RetailType type) {
  switch (type) {
    case RetailType::Ean8: return "EAN-8";
    case RetailType::UpcA: return "UPC-A";
    case RetailType::UpcE: return "UPC-E";
    case RetailType::Ean13:
    case RetailType::Isbn:
    case RetailType::Issn: break;
  }
  return "EAN-13";
}

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : c == 'X' ? 10 : -1; }

TColor Shown(TColor colour, bool invert) {
  return invert ? RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour)) : colour;
}

// A code of a type other than EAN-13, drawn in its print layout.
void MeasureRetail(const CodeText& parts, const formats::Drawing& o, const HowDrawn& how, SymbolFacts& f) {
  const RetailCode code = ReadRetailCode(parts.type, parts.code);
  const formats::PrintSymbol symbol = formats::DescribeRetailPrintSymbol(code, parts.addOn, o, how.format);
  const RetailPattern pattern = BuildRetailPattern(code);
  f.drawn = true;
  f.type = RetailTypeTitle(code.type);
  f.nominalBarHeightModules = code.type == RetailType::Ean8 ? kNominalEan8BarHeight : kNominalBarHeight;
  f.quietLeftRequired = pattern.quietLeft;
  f.quietRightRequired = parts.addOn.empty() ? pattern.quietRight : kQuietRightOfAddOn;
  f.addOn = !parts.addOn.empty();
  f.humanReadable = !symbol.description.texts.empty();
  MeasureGeometry(symbol.description, how.pixels, f);
  f.checkGiven = DigitValue(code.foundCheckDigit);
  f.checkComputed = DigitValue(code.expectedCheckDigit);
  f.checkDigitProblem = CheckDigitProblem(code);
  const formats::DrawnFile drawn =
      formats::DrawDescription(symbol.description, symbol.module, o, how.format, formats::Seen::Wanted);
  const DecodedRetail got = drawn.seen ? modules::Reader().decodeRetail(*drawn.seen) : DecodedRetail{};
  const std::string expected = parts.addOn.empty() ? code.digits : code.digits + "+" + parts.addOn;
  const std::string read = got.addOn.empty() ? got.text : got.text + "+" + got.addOn;
  f.scans = got.format == ReaderFormatOf(code.type) && read == expected;
  f.decoded = got.format.empty() ? "" : got.format == ReaderFormatOf(code.type) ? read : got.format + " " + read;
}

}  // namespace

HowDrawn HowDrawnFor(const formats::Drawing& o, formats::PictureFormat format, const labels::SheetStock* sheet) {
  HowDrawn how;
  how.format = format;
  if (sheet) {
    const labels::FitChoice fit = labels::SheetX(o, *sheet);
    if (fit.xMillimetres == 0) {
      how.problem = fit.problem;
      return how;
    }
    how.x = fit.xMillimetres;
    how.sheet = true;
    how.stock = *sheet;
    how.sheetDrawing = labels::SheetDrawingFor(o, how.x, *sheet);
    how.dpi = o.dpi;
  } else {
    const formats::ModuleSize module = formats::ModuleSizeFor(o, format);
    how.x = module.millimetres;
    how.pixels = formats::IsVector(format) ? 0 : module.pixels;
    how.window = !o.PrintLayout() && !formats::IsVector(format);
    if (!formats::IsVector(format) || o.dpi) how.dpi = o.Dpi();  // a picture's pixels are the printer's
  }
  how.layout = formats::SymbolStyleFor(o, how.x);
  return how;
}

void MeasureGeometry(const SymbolDescription& d, int pixels, SymbolFacts& f) {
  if (d.bars.empty()) return;
  const SymbolBar* data = &d.bars.front();
  for (const SymbolBar& bar : d.bars)
    if (!bar.guard) {
      data = &bar;
      break;
    }
  f.barHeightModules = Drawn(data->top + data->height, pixels) - Drawn(data->top, pixels);
  f.quietLeft = Drawn(d.bars.front().x, pixels);
  const SymbolBar& last = d.bars.back();
  f.quietRight = Drawn(d.width, pixels) - Drawn(last.x + last.width, pixels);
  if (!f.addOn) return;
  for (std::size_t i = 1; i < d.bars.size(); ++i) {
    const double gap = Drawn(d.bars[i].x, pixels) - Drawn(d.bars[i - 1].x + d.bars[i - 1].width, pixels);
    if (gap > kWidestSpace + 0.5) {
      f.addOnGap = gap;
      return;
    }
  }
}

SymbolFacts Measure(const std::string& text, const formats::Drawing& o, const HowDrawn& how) {
  SymbolFacts f;
  f.code = text;
  f.xMillimetres = how.x;
  f.dpi = how.dpi;
  f.barColour = Shown(o.barColor, o.invert);
  f.backgroundColour = Shown(o.background, o.invert);
  f.transparent = o.transparent;
  if (how.sheet) {  // the label as the sheet draws it, at its own X, or left empty
    const labels::SheetCode s = labels::PrepareLabel(*how.stock, how.sheetDrawing, text, true);
    if (!s.problem.empty()) {
      f.problem = s.problem + "; its label stays empty";
      return f;
    }
    f.drawn = true;
    f.xMillimetres = s.x;
    f.addOn = !s.code.addOn.empty();
    if (f.addOn) f.quietRightRequired = kQuietRightOfAddOn;
    f.humanReadable = !s.description.texts.empty();
    MeasureGeometry(s.description, 0, f);
    f.checkGiven = s.code.checkGiven;
    f.checkComputed = s.code.checkComputed;
    f.decoded = s.decoded;
    f.scans = !s.scanFailed;
    return f;
  }
  const CodeText parts = SplitCodeText(text, o.type);
  if (parts.type != RetailType::Ean13) {
    if (!parts.problem.empty()) {
      f.problem = "add-on '" + Printable(parts.addOn) + "': " + parts.problem;
      return f;
    }
    std::string problem;
    try {
      MeasureRetail(parts, o, how, f);
    } catch (const ECodeError& e) {  // a text that is no code of its type
      problem = Printable(e.Message());
    } catch (const EConvertError& e) { problem = Printable(e.Message()); }
    if (problem.empty()) return f;
    SymbolFacts none;
    none.code = text;
    none.problem = problem;
    return none;
  }
  const DescribedCode c = DescribeCode(text, how.layout);
  if (!c.problem.empty()) {
    f.problem = c.problem;
    return f;
  }
  f.drawn = true;
  f.addOn = !c.addOn.empty();
  if (f.addOn) f.quietRightRequired = kQuietRightOfAddOn;
  f.humanReadable = !c.description.texts.empty();
  MeasureGeometry(c.description, how.pixels, f);
  f.checkGiven = c.checkGiven;
  f.checkComputed = c.checkComputed;
  const std::string expected = c.addOn.empty() ? c.code : c.code + "+" + c.addOn;
  if (how.window && c.addOn.empty()) {
    const auto picture = formats::DrawWindowPicture(c.code, o);
    f.decoded = picture ? modules::Reader().decodeEan13(*picture) : std::string();
  } else {
    const formats::DrawnFile printed = formats::DrawPrintFile(c.code, c.addOn, o, how.format, formats::Seen::Wanted);
    f.decoded = printed.seen ? modules::Reader().decodeEan13WithAddOn(*printed.seen) : std::string();
  }
  f.scans = f.decoded == expected;
  return f;
}

}  // namespace report
