// SPDX-License-Identifier: Apache-2.0
// The sheet's X and look, and each code's symbol checked, read back and placed.
#include "labels/LabelSheet.h"

#include <algorithm>

#include "formats/MatrixReading.h"
#include "formats/PrintLayout.h"
#include "gs1/Gs1Error.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/PlainText.h"
#include "platform/ShownText.h"
#include "symbol/CodeText.h"
#include "symbol/MatrixDescription.h"

namespace labels {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

FitChoice SheetX(const formats::Drawing& o, const SheetStock& s) {
  const SymbolSize size = SymbolSizeFor(o);
  if (!o.xDimension) return LargestFittingX(size, s.labelWidth, s.labelHeight, o.dpi);
  FitChoice choice;
  if (Fits(size, *o.xDimension, s.labelWidth, s.labelHeight)) {
    choice.xMillimetres = *o.xDimension;
  } else {
    choice.problem = "--x-dim " + Fixed(*o.xDimension, 3) + " mm: the symbol needs " +
                     Fixed(size.widthModules * *o.xDimension, 1) + " x " +
                     Fixed(size.heightModules * *o.xDimension + size.heightMillimetres, 1) +
                     " mm with its quiet zones, more than a label of " + Fixed(s.labelWidth, 1) + " x " +
                     Fixed(s.labelHeight, 1) + " mm";
  }
  return choice;
}

VectorStyle SheetStyle(const formats::Drawing& o, double x) {
  VectorStyle style = formats::VectorStyleFor(o, x);
  style.angle = 0;  // every label stands upright
  return style;
}

std::string ReadLabelBack(const SymbolDescription& d, const formats::Drawing& o, double x) {
  const double dpi = std::max(o.dpi.value_or(0.0), 4 * kMillimetresPerInch / x);
  return modules::Reader().decodeEan13WithAddOn(*modules::Vector().rasteriseVectorSymbol(d, SheetStyle(o, x), dpi));
}

std::vector<DecodedSymbol> ReadLabelSymbols(const SymbolDescription& d, const formats::Drawing& o, double x) {
  const double dpi = std::max(o.dpi.value_or(0.0), 4 * kMillimetresPerInch / x);
  return modules::Reader().decodeSymbols(*modules::Vector().rasteriseVectorSymbol(d, SheetStyle(o, x), dpi));
}

bool LabelsOfTheirOwnX(const formats::Drawing& o) { return o.matrixType || o.with2d; }

SheetDrawing SheetDrawingFor(const formats::Drawing& o, double x) {
  SheetDrawing d;
  d.x = x;
  d.style = SheetStyle(o, x);
  d.layout = formats::SymbolStyleFor(o, x);
  d.fontFamily = o.noText ? "" : formats::kGs1FontFamily;
  d.drawing = o;
  return d;
}

LabelSheet::LabelSheet(const SheetStock& stock, const SheetDrawing& drawing, long startLabel,
                       PdfSheetWriter::Writer writer)
    : stock_(stock),
      drawing_(drawing),
      next_(startLabel),
      pages_(modules::Vector().openPdfSheet(stock.pageWidth, stock.pageHeight, drawing.fontFamily, std::move(writer))) {
}

namespace {

// The X the description takes on a label of stock within range (--x-dim if it fits), or the problem.
FitChoice OwnX(const SheetStock& stock, const SheetDrawing& sheet, const SymbolDescription& d, const XRange& range,
               const std::string& what) {
  const SymbolSize size{d.width, d.height, 0};
  const formats::Drawing& o = sheet.drawing;
  if (!o.xDimension) return LargestFittingXIn(size, stock.labelWidth, stock.labelHeight, o.dpi, range, what);
  FitChoice choice;
  if (Fits(size, *o.xDimension, stock.labelWidth, stock.labelHeight))
    choice.xMillimetres = *o.xDimension;
  else
    choice.problem = "--x-dim " + Fixed(*o.xDimension, 3) + " mm: " + what + " needs " +
                     Fixed(d.width * *o.xDimension, 1) + " x " + Fixed(d.height * *o.xDimension, 1) +
                     " mm with its quiet zones, more than a label of " + Fixed(stock.labelWidth, 1) + " x " +
                     Fixed(stock.labelHeight, 1) + " mm";
  return choice;
}

// A 2D symbol by itself, at the largest X of its range that fits the label.
SheetCode PrepareMatrix(const SheetStock& stock, const SheetDrawing& sheet, const MatrixText& text, bool verify) {
  SheetCode s;
  const formats::Drawing& o = sheet.drawing;
  try {
    const MatrixCode code = ReadMatrixCode(text.type, text.text, o.matrix);
    const MatrixSymbol symbol = EncodeMatrixCode(code, o.matrix);
    s.description = DescribeMatrixSymbol(symbol.matrix, symbol.quietZone, code.text, sheet.layout);
    s.matrix = symbol;
    s.matrixCode = code;
    s.matrixLeft = s.description.quietLeft;
    s.matrixTop = symbol.quietZone;
    const FitChoice fit = OwnX(stock, sheet, s.description, kXRanges[text.type == MatrixType::Qr ? 2 : 1],
                               std::string("the ") + MatrixTypeTitle(text.type) + " symbol");
    s.x = fit.xMillimetres;
    s.problem = fit.problem;
    if (s.problem.empty() && verify) {
      s.read = true;
      s.scanDifference = formats::MatrixReadingProblem(code, ReadLabelSymbols(s.description, o, s.x));
      s.scanFailed = !s.scanDifference.empty();
    }
  } catch (const gs1::Gs1Error& e) { s.problem = e.Message(); } catch (const ECodeError& e) {
    s.problem = e.Message();
  }
  return s;
}

// A dual label: the largest X of the linear symbol's range at which both fit, the 2D one at 1.5 times it.
SheetCode PrepareDual(const SheetStock& stock, const SheetDrawing& sheet, const std::string& text, bool verify) {
  SheetCode s;
  const formats::Drawing& o = sheet.drawing;
  const CodeText parts = SplitCodeText(text, o.type);
  if (!parts.problem.empty()) {
    s.problem = "add-on '" + Printable(parts.addOn) + "': " + parts.problem;
    return s;
  }
  try {
    const formats::DualCode dual = formats::DualCodeOf(parts.type, parts.code, parts.addOn, o);
    formats::DualPlacement placement;
    const auto describe = [&](double x) {
      formats::ModuleSize module;
      module.millimetres = x;
      return formats::DescribeDualLabel(dual.code, dual.addOn, dual.matrix, dual.request, o, module,
                                        formats::PictureFormat::Pdf, &placement);
    };
    // Chosen at the nominal X, then confirmed at the X chosen: bars of a
    // height in millimetres keep it at any X.
    FitChoice fit = OwnX(stock, sheet, describe(kNominalX), kXRanges[0], "the dual label");
    const double step = o.dpi ? 25.4 / *o.dpi : 0.001;
    while (fit.xMillimetres > 0) {
      s.description = describe(fit.xMillimetres);
      if (Fits({s.description.width, s.description.height, 0}, fit.xMillimetres, stock.labelWidth, stock.labelHeight))
        break;
      fit.xMillimetres = o.xDimension || fit.xMillimetres - step < kSmallestX - 1e-9 ? 0 : fit.xMillimetres - step;
      if (fit.xMillimetres == 0) fit.problem = "the dual label does not fit a label of its stock at any X GS1 allows";
    }
    s.x = fit.xMillimetres;
    s.problem = fit.problem;
    s.matrix = placement.symbol;
    s.matrixCode = dual.matrix;
    s.matrixLeft = placement.left;
    s.matrixTop = placement.top;
    s.matrixModule = placement.size;
    if (s.problem.empty()) {
      s.checkDigitWrong = false;  // the 2D symbol's (01) has been checked: a wrong one is refused
      if (verify) {
        s.read = true;
        s.scanDifference = formats::DualReadingProblem(RetailTypeTitle(dual.code.type), dual.code.digits, dual.matrix,
                                                       ReadLabelSymbols(s.description, o, s.x));
        s.scanFailed = !s.scanDifference.empty();
      }
    }
  } catch (const gs1::Gs1Error& e) { s.problem = e.Message(); } catch (const ECodeError& e) {
    s.problem = e.Message();
  } catch (const EConvertError& e) { s.problem = Printable(e.Message()); }
  return s;
}

}  // namespace

SheetCode LabelSheet::Prepare(const std::string& text, bool verify) const {
  return PrepareLabel(stock_, drawing_, text, verify);
}

SheetCode PrepareLabel(const SheetStock& stock, const SheetDrawing& sheet, const std::string& text, bool verify) {
  if (const auto matrix = MatrixTextOf(text, sheet.drawing.matrixType))
    return PrepareMatrix(stock, sheet, *matrix, verify);
  if (sheet.drawing.with2d) return PrepareDual(stock, sheet, text, verify);
  SheetCode s;
  if (!sheet.eanProblem.empty()) {
    s.problem = sheet.eanProblem;
    return s;
  }
  s.code = DescribeCode(text, sheet.layout);
  s.description = s.code.description;
  s.x = sheet.x;
  const DescribedCode& c = s.code;
  const SymbolDescription& d = c.description;
  const double x = sheet.x;
  s.problem = c.problem;
  if (s.problem.empty() && (d.width * x > stock.labelWidth + 0.0005 || d.height * x > stock.labelHeight + 0.0005))
    s.problem = "with its add-on the symbol is " + Fixed(d.width * x, 1) + " mm wide, wider than the label";
  if (!s.problem.empty()) return s;
  s.checkDigitWrong = sheet.drawing.validate && c.CheckDigitWrong();
  if (verify) {
    s.read = true;
    s.decoded = ReadLabelBack(d, sheet.drawing, x);
    s.scanFailed = s.decoded != (c.addOn.empty() ? c.code : c.code + "+" + c.addOn);
  }
  return s;
}

void LabelSheet::Advance(long labels) {
  for (long i = 0; i < labels; ++i)
    if (++next_ % stock_.LabelsPerSheet() == 0) pages_->EndPage();
}

bool LabelSheet::Place(const SheetCode& s, long copies, const LabelStep& step) {
  if (!s.problem.empty()) return LeaveEmpty(copies, step);
  if (s.checkDigitWrong) ++counts_.checkDigit;
  if (s.scanFailed) ++counts_.scanFailed;
  ++counts_.done;
  const SymbolDescription& d = s.description;
  const double x = s.x;
  counts_.smallestX = counts_.done == 1 ? x : std::min(counts_.smallestX, x);
  counts_.largestX = std::max(counts_.largestX, x);
  VectorStyle style = drawing_.style;
  style.moduleMillimetres = x;
  for (long i = 0; i < copies; ++i) {
    const LabelPlace p = PlaceOf(stock_, next_);
    pages_->Place(d, style, p.x + (stock_.labelWidth - d.width * x) / 2, p.y + (stock_.labelHeight - d.height * x) / 2);
    ++counts_.labels;
    Advance(1);
    if (step && !step()) return false;
  }
  return true;
}

bool LabelSheet::LeaveEmpty(long copies, const LabelStep& step) {
  ++counts_.failed;
  for (long i = 0; i < copies; ++i) {
    Advance(1);
    if (step && !step()) return false;
  }
  return true;
}

void LabelSheet::Finish() { pages_->Finish(); }

}  // namespace labels
