// SPDX-License-Identifier: Apache-2.0
// The largest X that fits a label, in micrometre steps or whole printer pixels.
#include "labels/LabelFit.h"

#include <cmath>
#include <cstdio>

#include "formats/PrintLayout.h"
#include "platform/PlainText.h"
#include "symbol/Ean13.h"
#include "symbol/Gs1Figures.h"

namespace labels {
namespace {}  // namespace

bool Fits(const SymbolSize& s, double x, double labelWidth, double labelHeight) {
  constexpr double kSlack = 0.0005;
  return s.widthModules * x <= labelWidth + kSlack && s.heightModules * x + s.heightMillimetres <= labelHeight + kSlack;
}

FitChoice LargestFittingXIn(const SymbolSize& s, double labelWidth, double labelHeight, std::optional<double> dpi,
                            const XRange& range, const std::string& what) {
  FitChoice choice;
  if (dpi) {
    const double pixel = 25.4 / *dpi;
    for (long n = static_cast<long>(std::floor(range.largest / pixel + 1e-9));
         n >= 1 && n * pixel >= range.smallest - 1e-9; --n)
      if (Fits(s, n * pixel, labelWidth, labelHeight)) {
        choice.xMillimetres = n * pixel;
        return choice;
      }
  } else {
    for (long micrometres = std::lround(range.largest * 1000); micrometres >= std::lround(range.smallest * 1000);
         --micrometres)
      if (Fits(s, micrometres / 1000.0, labelWidth, labelHeight)) {
        choice.xMillimetres = micrometres / 1000.0;
        return choice;
      }
  }
  const double smallest = dpi ? std::ceil(range.smallest * *dpi / 25.4 - 1e-9) * 25.4 / *dpi : range.smallest;
  char why[400];
  std::snprintf(why, sizeof why,
                "%s does not fit a label of %s x %s mm: at the smallest X GS1 allows (%.3f mm, %.0f%%%s) "
                "it needs %.1f x %.1f mm with its quiet zones",
                what.c_str(), Shortest(labelWidth, 2).c_str(), Shortest(labelHeight, 2).c_str(), smallest,
                100 * smallest / range.target, dpi ? ", in whole pixels at the --dpi given" : "",
                s.widthModules * smallest, s.heightModules * smallest + s.heightMillimetres);
  choice.problem = why;
  return choice;
}

FitChoice LargestFittingX(const SymbolSize& s, double labelWidth, double labelHeight, std::optional<double> dpi) {
  return LargestFittingXIn(s, labelWidth, labelHeight, dpi, kXRanges[0], "an EAN-13 symbol");
}

SymbolSize SymbolSizeFor(const formats::Drawing& drawing) {
  constexpr double kAnyX = 0.330;
  const SymbolStyle style = formats::SymbolStyleFor(drawing, kAnyX);
  const SymbolDescription d = DescribeSymbol(BuildModulePattern("0000000000000"), "0000000000000", style);
  if (!drawing.barHeight) return {d.width, d.height, 0};
  return {d.width, d.height - style.barHeight, *drawing.barHeight};  // the bars keep their millimetres at any X
}

}  // namespace labels
