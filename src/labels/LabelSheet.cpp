// SPDX-License-Identifier: Apache-2.0
// The sheet's X and look, and each code's symbol checked, read back and placed.
#include "labels/LabelSheet.h"

#include <algorithm>

#include "formats/PrintLayout.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/PlainText.h"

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

SheetCode LabelSheet::Prepare(const std::string& text, bool verify) const {
  SheetCode s;
  s.code = DescribeCode(text, drawing_.layout);
  const DescribedCode& c = s.code;
  const SymbolDescription& d = c.description;
  const double x = drawing_.x;
  s.problem = c.problem;
  if (s.problem.empty() && (d.width * x > stock_.labelWidth + 0.0005 || d.height * x > stock_.labelHeight + 0.0005))
    s.problem = "with its add-on the symbol is " + Fixed(d.width * x, 1) + " mm wide, wider than the label";
  if (!s.problem.empty()) return s;
  s.checkDigitWrong = drawing_.drawing.validate && c.CheckDigitWrong();
  if (verify) {
    s.read = true;
    s.decoded = ReadLabelBack(d, drawing_.drawing, x);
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
  const SymbolDescription& d = s.code.description;
  const double x = drawing_.x;
  for (long i = 0; i < copies; ++i) {
    const LabelPlace p = PlaceOf(stock_, next_);
    pages_->Place(d, drawing_.style, p.x + (stock_.labelWidth - d.width * x) / 2,
                  p.y + (stock_.labelHeight - d.height * x) / 2);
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
