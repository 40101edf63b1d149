// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grade of a symbol's colours as a verifier's 660 nm light sees them
// (report/Reflectance.h), where red and yellow bars reflect like the paper:
// the symbol contrast, the background's reflectance less the bars', graded
// as ISO/IEC 15416 grades it.

namespace report {

// ISO/IEC 15416's grade for a symbol contrast in percent: 'A' at 70 and
// above, 'B' at 55, 'C' at 40, 'D' at 20, else 'F'.
char SymbolContrastGrade(double contrastPercent);

// The grade GS1 asks of retail symbols at the least (an overall 1.5, C).
inline constexpr char kLowestPassingGrade = 'C';

}  // namespace report
