// SPDX-License-Identifier: Apache-2.0
// Reflectance at 660 nm from an sRGB colour, and the symbol contrast's grade.
#include "report/Contrast.h"

#include <cmath>

namespace report {

double ReflectanceAt660(TColor colour) {
  // sRGB's transfer curve undone: the light the red primary, nearest 660 nm, sends back.
  const double red = GetRValue(colour) / 255.0;
  const double linear = red <= 0.04045 ? red / 12.92 : std::pow((red + 0.055) / 1.055, 2.4);
  return 100 * linear;
}

char SymbolContrastGrade(double contrastPercent) {
  constexpr struct {
    double least;
    char grade;
  } kGrades[] = {{70, 'A'}, {55, 'B'}, {40, 'C'}, {20, 'D'}};
  for (const auto& g : kGrades)
    if (contrastPercent >= g.least - 1e-9) return g.grade;
  return 'F';
}

}  // namespace report
