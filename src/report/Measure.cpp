// SPDX-License-Identifier: Apache-2.0
// The X and resolution a drawing gives, and one symbol described, measured as drawn and read back.
#include "report/Measure.h"

#include "formats/MatrixReading.h"
#include "formats/PrintLayout.h"
#include "gs1/Gs1Error.h"
#include "labels/LabelSheet.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/ShownText.h"
#include "platform/SysUtils.h"
#include "report/Reflectance.h"
#include "symbol/CodeText.h"
#include "symbol/DescribedCode.h"
#include "symbol/MatrixDescription.h"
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
  f.quietRightRequired = pattern.quietRight;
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
    labels::FitChoice fit = labels::SheetX(o, *sheet);
    // 2D and dual labels take an X of their own.
    if (fit.xMillimetres == 0 && labels::LabelsOfTheirOwnX(o)) fit.xMillimetres = kNominalX;
    if (fit.xMillimetres == 0) {
      how.problem = fit.problem;
      return how;
    }
    how.x = fit.xMillimetres;
    how.barReduction = o.BarReductionMillimetres(how.x);
    how.sheet = true;
    how.stock = *sheet;
    how.sheetDrawing = labels::SheetDrawingFor(o, how.x, *sheet);
    how.sheetDrawing.eanProblem = fit.problem;  // 2D and dual labels only: EAN-13 codes fit at no X
    how.dpi = o.dpi;
  } else {
    const formats::ModuleSize module = formats::ModuleSizeFor(o, format);
    how.x = module.millimetres;
    how.barReduction = module.reductionMillimetres;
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
  f.barReductionMillimetres = how.barReduction;
  f.barReductionGiven = o.barReduction != 0;
  f.dpi = how.dpi;
  f.barColour = Shown(o.barColor, o.invert);
  f.backgroundColour = Shown(o.background, o.invert);
  f.transparent = o.transparent;
  // As the press sees the colours: inverted pictures swap them, no background is the paper's white.
  const auto predict = [&](const SymbolDescription& d, double x) {
    if (!how.printGain) return;
    const double bar = ReflectanceAt660(f.barColour),
                 space = ReflectanceAt660(o.transparent ? clWhite : f.backgroundColour);
    f.printGain = *how.printGain;
    f.predicted = PredictGrade(PrintedWidths(d, x, how.barReduction, f.printGain, bar, space));
  };
  if (how.sheet && !o.with2d) {  // the label as the sheet draws it, at its own X, or left empty
    const labels::SheetCode s = labels::PrepareLabel(*how.stock, how.sheetDrawing, text, true);
    if (!s.problem.empty()) {
      f.problem = s.problem + "; its label stays empty";
      return f;
    }
    f.drawn = true;
    f.xMillimetres = s.x;
    f.barReductionMillimetres = o.BarReductionMillimetres(s.x);
    f.addOn = !s.code.addOn.empty();
    f.humanReadable = !s.description.texts.empty();
    MeasureGeometry(s.description, 0, f);
    f.checkGiven = s.code.checkGiven;
    f.checkComputed = s.code.checkComputed;
    f.decoded = s.decoded;
    f.scans = !s.scanFailed;
    predict(s.description, s.x);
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
  f.humanReadable = !c.description.texts.empty();
  MeasureGeometry(c.description, how.pixels, f);
  f.checkGiven = c.checkGiven;
  f.checkComputed = c.checkComputed;
  const std::string expected = c.addOn.empty() ? c.code : c.code + "+" + c.addOn;
  if (how.window && c.addOn.empty()) {
    const auto picture = formats::DrawWindowPicture(c.code, o);
    f.decoded = picture ? modules::Reader().decodeEan13(*picture) : std::string();
  } else if (how.sheet) {
    f.decoded = labels::ReadLabelBack(c.description, o, how.x);
  } else {
    const formats::DrawnFile printed = formats::DrawPrintFile(c.code, c.addOn, o, how.format, formats::Seen::Wanted);
    f.decoded = printed.seen ? modules::Reader().decodeEan13WithAddOn(*printed.seen) : std::string();
  }
  f.scans = f.decoded == expected;
  predict(c.description, how.x);
  return f;
}

namespace {

MatrixFacts MatrixFactsOf(const std::string& text, const MatrixCode& code, const MatrixSymbol& symbol,
                          const formats::Drawing& o, const HowDrawn& how, double x) {
  MatrixFacts f;
  f.code = text;
  f.drawn = true;
  f.symbol = MatrixTypeTitle(code.type);
  f.xMillimetres = x;
  f.dpi = how.dpi;
  f.rows = symbol.matrix.rows;
  f.columns = symbol.matrix.columns;
  f.quietZone = MatrixQuietZone(DescribeMatrixSymbol(symbol.matrix, symbol.quietZone, code.text, how.layout),
                                symbol.matrix, symbol.quietZone);
  if (code.type == MatrixType::Qr) {
    f.qrVersion = symbol.qrVersion;
    f.qrLevel = QrLevelLetter(o.matrix.qrLevel);
  }
  return f;
}

// A 2D symbol alone.
MatrixFacts MeasureMatrix(const std::string& text, const MatrixText& matrix, const formats::Drawing& o,
                          const HowDrawn& how) {
  MatrixFacts f;
  try {
    if (how.sheet) {
      const labels::SheetCode s = labels::PrepareLabel(*how.stock, how.sheetDrawing, text, true);
      if (!s.problem.empty()) throw gs1::Gs1Error(s.problem);
      f = MatrixFactsOf(text, *s.matrixCode, *s.matrix, o, how, s.x);
      f.readProblem = s.scanDifference;
    } else {
      const MatrixCode code = ReadMatrixCode(matrix.type, matrix.text, o.matrix);
      MatrixSymbol symbol;
      const formats::DrawnFile drawn =
          formats::DrawMatrixPrintFile(code, o, how.format, formats::Seen::Wanted, &symbol);
      f = MatrixFactsOf(text, code, symbol, o, how, how.x);
      f.readProblem = drawn.seen ? formats::MatrixReadingProblem(code, modules::Reader().decodeSymbols(*drawn.seen))
                                 : "nothing to read";
    }
    f.scans = f.readProblem.empty();
  } catch (const gs1::Gs1Error& e) {
    f = {};
    f.code = text;
    f.problem = e.Message();
  } catch (const ECodeError& e) {
    f = {};
    f.code = text;
    f.problem = e.Message();
  }
  return f;
}

// A dual label: the EAN-13 symbol as Measure measures it but read back
// from the label, and its 2D symbol.
Measured MeasureDual(const std::string& text, const formats::Drawing& o, const HowDrawn& how) {
  Measured m;
  m.linear = Measure(text, o, how);
  if (!m.linear->drawn) return m;
  const CodeText parts = SplitCodeText(text, o.type);
  MatrixFacts f;
  f.code = text;
  try {
    const formats::DualCode dual = formats::DualCodeOf(parts.type, parts.code, parts.addOn, o);
    std::vector<DecodedSymbol> read;
    if (how.sheet) {
      const labels::SheetCode s = labels::PrepareLabel(*how.stock, how.sheetDrawing, text, false);
      if (!s.problem.empty()) throw gs1::Gs1Error(s.problem);
      f = MatrixFactsOf(text, *s.matrixCode, *s.matrix, o, how, s.x * s.matrixModule);
      m.linear->xMillimetres = s.x;
      read = labels::ReadLabelSymbols(s.description, o, s.x);
    } else {
      formats::DualPlacement placement;
      const formats::DrawnFile drawn = formats::DrawDualPrintFile(dual.code, dual.addOn, dual.matrix, dual.request, o,
                                                                  how.format, formats::Seen::Wanted, &placement);
      f = MatrixFactsOf(text, dual.matrix, placement.symbol, o, how, how.x * placement.size);
      if (drawn.seen) read = modules::Reader().decodeSymbols(*drawn.seen);
    }
    f.readProblem = formats::MatrixReadingProblem(dual.matrix, read);
    f.scans = f.readProblem.empty();
    m.linear->decoded.clear();
    for (const DecodedSymbol& symbol : read)
      if (symbol.format == "EAN-13" && m.linear->decoded != dual.code.digits) m.linear->decoded = symbol.text;
    m.linear->scans = m.linear->decoded == dual.code.digits;
  } catch (const gs1::Gs1Error& e) {
    f = {};
    f.code = text;
    f.problem = e.Message();
  } catch (const ECodeError& e) {
    f = {};
    f.code = text;
    f.problem = e.Message();
  }
  m.matrix = f;
  return m;
}

}  // namespace

Measured MeasureAny(const std::string& text, const formats::Drawing& o, const HowDrawn& how) {
  Measured m;
  if (const auto matrix = MatrixTextOf(text, o.matrixType)) {
    m.matrix = MeasureMatrix(text, *matrix, o, how);
    return m;
  }
  if (o.with2d) return MeasureDual(text, o, how);
  m.linear = Measure(text, o, how);
  return m;
}

}  // namespace report
