// SPDX-License-Identifier: Apache-2.0
// The X and resolution a drawing gives, and one symbol described, drawn and read back.
#include "report/Measure.h"

#include "formats/MatrixReading.h"
#include "formats/PrintLayout.h"
#include "gs1/Gs1Error.h"
#include "labels/LabelSheet.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "report/Reflectance.h"
#include "symbol/CodeText.h"
#include "symbol/DescribedCode.h"
#include "symbol/MatrixDescription.h"

namespace report {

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
    how.dpi = o.dpi;
  } else {
    const formats::ModuleSize module = formats::ModuleSizeFor(o, format);
    how.x = module.millimetres;
    how.barReduction = module.reductionMillimetres;
    how.window = !o.PrintLayout() && !formats::IsVector(format);
    if (!formats::IsVector(format) || o.dpi) how.dpi = o.Dpi();  // a picture's pixels are the printer's
  }
  how.layout = formats::SymbolStyleFor(o, how.x);
  return how;
}

SymbolFacts Measure(const std::string& text, const formats::Drawing& o, const HowDrawn& how) {
  SymbolFacts f;
  f.code = text;
  const DescribedCode c = DescribeCode(text, how.layout);
  if (!c.problem.empty()) {
    f.problem = c.problem;
    return f;
  }
  f.drawn = true;
  f.xMillimetres = how.x;
  f.barReductionMillimetres = how.barReduction;
  f.barReductionGiven = o.barReduction != 0;
  f.dpi = how.dpi;
  f.barHeightModules = c.style.barHeight;
  f.quietLeft = c.description.quietLeft;
  f.quietRight = c.description.quietRight;
  f.addOn = !c.addOn.empty();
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
  if (how.printGain) {
    // As the press sees the colours: inverted pictures swap them, no background is the paper's white.
    const auto shown = [&](TColor colour) { return o.invert ? colour ^ 0xFFFFFF : colour; };
    const double bar = ReflectanceAt660(shown(o.barColor)),
                 space = ReflectanceAt660(shown(o.transparent ? clWhite : o.background));
    f.printGain = *how.printGain;
    f.predicted = PredictGrade(PrintedWidths(c.description, how.x, how.barReduction, f.printGain, bar, space));
  }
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
      const labels::SheetCode s = labels::PrepareLabel(*how.stock, labels::SheetDrawingFor(o, how.x), text, true);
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
      const labels::SheetCode s = labels::PrepareLabel(*how.stock, labels::SheetDrawingFor(o, how.x), text, false);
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
