// SPDX-License-Identifier: Apache-2.0
// The symbol contrast's grade.
#include "report/Contrast.h"

namespace report {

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
