// SPDX-License-Identifier: Apache-2.0
// The largest X that fits a label, in micrometre steps or whole printer pixels.
#include "labels/LabelFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/PrintLayout.h"
#include "labels/LabelInk.h"
#include "platform/PlainText.h"
#include "symbol/Ean13.h"
#include "symbol/Gs1Figures.h"

namespace labels {

LabelNeed NeedOf(const SymbolSize& s, double x, double margin) {
  const double spanWidth = s.spanWidthModules > 0 ? s.spanWidthModules : s.widthModules;
  return {std::max(s.widthModules * x + 2 * margin, spanWidth * x),
          s.heightModules * x + 2 * margin + s.heightMillimetres};
}

bool Fits(const SymbolSize& s, double x, double labelWidth, double labelHeight, double margin) {
  constexpr double kSlack = 0.0005;
  const LabelNeed need = NeedOf(s, x, margin);
  return need.width <= labelWidth + kSlack && need.height <= labelHeight + kSlack;
}

FitChoice LargestFittingXIn(const SymbolSize& s, double labelWidth, double labelHeight, std::optional<double> dpi,
                            const XRange& range, const std::string& what, double margin) {
  FitChoice choice;
  if (dpi) {
    const double pixel = 25.4 / *dpi;
    for (long n = static_cast<long>(std::floor(range.largest / pixel + 1e-9));
         n >= 1 && n * pixel >= range.smallest - 1e-9; --n)
      if (Fits(s, n * pixel, labelWidth, labelHeight, margin)) {
        choice.xMillimetres = n * pixel;
        return choice;
      }
  } else {
    for (long micrometres = std::lround(range.largest * 1000); micrometres >= std::lround(range.smallest * 1000);
         --micrometres)
      if (Fits(s, micrometres / 1000.0, labelWidth, labelHeight, margin)) {
        choice.xMillimetres = micrometres / 1000.0;
        return choice;
      }
  }
  const double smallest = dpi ? std::ceil(range.smallest * *dpi / 25.4 - 1e-9) * 25.4 / *dpi : range.smallest;
  const LabelNeed need = NeedOf(s, smallest, margin);
  char why[480];
  std::snprintf(
      why, sizeof why,
      "%s does not fit a label of %s x %s mm: at the smallest X GS1 allows (%.3f mm, %.0f%%%s) "
      "it needs %.1f x %.1f mm with its quiet zones%s",
      what.c_str(), Shortest(labelWidth, 2).c_str(), Shortest(labelHeight, 2).c_str(), smallest,
      100 * smallest / range.target, dpi ? ", in whole pixels at the --dpi given" : "", need.width, need.height,
      margin > 0 ? (" and " + Shortest(margin, 2) + " mm kept clear inside each edge (--label-margin)").c_str() : "");
  choice.problem = why;
  return choice;
}

FitChoice LargestFittingX(const SymbolSize& s, double labelWidth, double labelHeight, std::optional<double> dpi,
                          double margin) {
  return LargestFittingXIn(s, labelWidth, labelHeight, dpi, kXRanges[0], "an EAN-13 symbol", margin);
}

SymbolSize SymbolSizeOf(const SymbolDescription& d, const InkBox& ink, double barModules,
                        std::optional<double> barMillimetres) {
  const double fixed = barMillimetres ? barModules : 0;  // the modules that are in fact millimetres
  SymbolSize s;
  s.widthModules = ink.Width();
  s.heightModules = ink.Height() - fixed;
  s.heightMillimetres = barMillimetres.value_or(0);
  const double middle = (ink.left + ink.right) / 2;
  s.spanWidthModules = 2 * std::max(middle, d.width - middle);
  // Above and below the bars GS1 asks for no quiet zone: the ink alone counts there.
  return s;
}

SymbolSize SymbolSizeFor(const formats::Drawing& drawing, int addOnDigits) {
  constexpr double kAnyX = 0.330;
  const SymbolStyle style = formats::SymbolStyleFor(drawing, kAnyX);
  const SymbolDescription d = DescribeSymbol(BuildModulePattern("0000000000000"), "0000000000000", style,
                                             std::string(static_cast<std::size_t>(addOnDigits), '0'));
  return SymbolSizeOf(d, InkOf(d, true), style.barHeight, drawing.barHeight);
}

}  // namespace labels
