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

FitChoice LargestFittingX(const SymbolSize& s, double labelWidth, double labelHeight, std::optional<double> dpi) {
  FitChoice choice;
  if (dpi) {
    const double pixel = 25.4 / *dpi;
    for (long n = static_cast<long>(std::floor(kLargestX / pixel + 1e-9)); n >= 1 && n * pixel >= kSmallestX - 1e-9;
         --n)
      if (Fits(s, n * pixel, labelWidth, labelHeight)) {
        choice.xMillimetres = n * pixel;
        return choice;
      }
  } else {
    for (int micrometres = 660; micrometres >= 264; --micrometres)
      if (Fits(s, micrometres / 1000.0, labelWidth, labelHeight)) {
        choice.xMillimetres = micrometres / 1000.0;
        return choice;
      }
  }
  const double smallest = dpi ? std::ceil(kSmallestX * *dpi / 25.4 - 1e-9) * 25.4 / *dpi : kSmallestX;
  char why[320];
  std::snprintf(why, sizeof why,
                "an EAN-13 symbol does not fit a label of %s x %s mm: at the smallest X GS1 allows (%.3f mm, %.0f%%%s) "
                "it needs %.1f x %.1f mm with its quiet zones",
                Shortest(labelWidth, 2).c_str(), Shortest(labelHeight, 2).c_str(), smallest, 100 * smallest / kNominalX,
                dpi ? ", in whole pixels at the --dpi given" : "", s.widthModules * smallest,
                s.heightModules * smallest + s.heightMillimetres);
  choice.problem = why;
  return choice;
}

SymbolSize SymbolSizeFor(const formats::Drawing& drawing) {
  constexpr double kAnyX = 0.330;
  const SymbolStyle style = formats::SymbolStyleFor(drawing, kAnyX);
  const SymbolDescription d = DescribeSymbol(BuildModulePattern("0000000000000"), "0000000000000", style);
  if (!drawing.barHeight) return {d.width, d.height, 0};
  return {d.width, d.height - style.barHeight, *drawing.barHeight};  // the bars keep their millimetres at any X
}

}  // namespace labels
