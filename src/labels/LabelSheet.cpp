// SPDX-License-Identifier: Apache-2.0
// The sheet's X and look, and each code's symbol checked, read back and placed.
#include "labels/LabelSheet.h"

#include <algorithm>

#include "formats/PrintLayout.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/PlainText.h"
#include "symbol/CodeText.h"

namespace labels {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

FitChoice SheetX(const formats::Drawing& o, const SheetStock& s, int addOnDigits) {
  const SymbolSize size = SymbolSizeFor(o, addOnDigits);
  if (!o.xDimension) return LargestFittingX(size, s.labelWidth, s.labelHeight, o.dpi, s.margin);
  FitChoice choice;
  if (Fits(size, *o.xDimension, s.labelWidth, s.labelHeight, s.margin)) {
    choice.xMillimetres = *o.xDimension;
  } else {
    const LabelNeed need = NeedOf(size, *o.xDimension, s.margin);
    choice.problem = "--x-dim " + Fixed(*o.xDimension, 3) + " mm: the symbol needs " + Fixed(need.width, 1) + " x " +
                     Fixed(need.height, 1) + " mm with its quiet zones" +
                     (s.margin > 0 ? " and " + Shortest(s.margin, 2) + " mm margins" : std::string()) +
                     ", more than a label of " + Fixed(s.labelWidth, 1) + " x " + Fixed(s.labelHeight, 1) + " mm";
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

namespace {

// The labels of symbols with an add-on of digits digits: at the plain
// symbols' X when they fit there, else (with no --x-dim) at the largest X that fits.
AddOnLabels AddOnLabelsFor(const formats::Drawing& o, double x, const SheetStock& stock, int digits) {
  AddOnLabels labels;
  if (Fits(SymbolSizeFor(o, digits), x, stock.labelWidth, stock.labelHeight, stock.margin)) {
    labels.x = x;
  } else {
    const FitChoice fit = SheetX(o, stock, digits);
    labels.x = fit.xMillimetres;
    labels.problem = fit.problem;
    // The problem speaks of the symbol: say which.
    const std::string symbol = std::string("with its ") + (digits == 2 ? "EAN-2" : "EAN-5") + " add-on the symbol";
    for (const std::string plain : {"an EAN-13 symbol", "the symbol"})
      if (const auto at = labels.problem.find(plain); at != std::string::npos) {
        labels.problem.replace(at, plain.size(), symbol);
        break;
      }
  }
  if (labels.x > 0) labels.layout = formats::SymbolStyleFor(o, labels.x);
  return labels;
}

}  // namespace

SheetDrawing SheetDrawingFor(const formats::Drawing& o, double x, const SheetStock& stock) {
  SheetDrawing d;
  d.x = x;
  d.style = SheetStyle(o, x);
  d.layout = formats::SymbolStyleFor(o, x);
  d.fontFamily = o.noText ? "" : formats::kGs1FontFamily;
  d.drawing = o;
  d.addOn2 = AddOnLabelsFor(o, x, stock, 2);
  d.addOn5 = AddOnLabelsFor(o, x, stock, 5);
  return d;
}

LabelSheet::LabelSheet(const SheetStock& stock, const SheetDrawing& drawing, long startLabel,
                       PdfSheetWriter::Writer writer)
    : stock_(stock),
      drawing_(drawing),
      next_(startLabel),
      pages_(modules::Vector().openPdfSheet(stock.pageWidth, stock.pageHeight, drawing.fontFamily, std::move(writer))) {
}

SheetCode LabelSheet::Prepare(const std::string& text, bool verify) const {
  return PrepareLabel(stock_, drawing_, text, verify);
}

SheetCode PrepareLabel(const SheetStock& stock, const SheetDrawing& sheet, const std::string& text, bool verify) {
  SheetCode s;
  // A symbol with an add-on may take a smaller X, and with it another layout.
  const std::size_t addOnDigits = SplitCodeText(text).addOn.size();
  const AddOnLabels* addOn = addOnDigits == 2 ? &sheet.addOn2 : addOnDigits == 5 ? &sheet.addOn5 : nullptr;
  s.x = addOn ? addOn->x : sheet.x;
  s.code = DescribeCode(text, addOn && addOn->x > 0 ? addOn->layout : sheet.layout);
  const DescribedCode& c = s.code;
  s.problem = c.problem;
  if (s.problem.empty() && addOn && addOn->x == 0) s.problem = addOn->problem;
  if (!s.problem.empty()) return s;
  s.description = c.description;
  s.ink = InkOf(s.description);
  const SymbolSize size = SymbolSizeOf(s.description, s.ink, c.style.barHeight, sheet.drawing.barHeight);
  if (!Fits(size, s.x, stock.labelWidth, stock.labelHeight, stock.margin)) {
    const LabelNeed need = NeedOf(size, s.x, stock.margin);
    s.problem = "the symbol needs " + Fixed(need.width, 1) + " x " + Fixed(need.height, 1) + " mm, more than the label";
    return s;
  }
  s.checkDigitWrong = sheet.drawing.validate && c.CheckDigitWrong();
  if (verify) {
    s.read = true;
    s.decoded = ReadLabelBack(s.description, sheet.drawing, s.x);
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
  // The ink's middle on the label's: the quiet zones, wider on the left, stay inside it.
  const double inkX = (s.ink.left + s.ink.right) / 2 * x, inkY = (s.ink.top + s.ink.bottom) / 2 * x;
  for (long i = 0; i < copies; ++i) {
    const LabelPlace p = PlaceOf(stock_, next_);
    pages_->Place(d, style, p.x + stock_.labelWidth / 2 - inkX, p.y + stock_.labelHeight / 2 - inkY);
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
