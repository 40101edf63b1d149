// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a verifier's light makes of a symbol's colours: scanners and verifiers
// light the symbol with red light at 660 nm, where red and yellow bars
// reflect like the paper. The reflectance of an sRGB colour there is taken
// as its red channel's linear light, the symbol contrast as the background's
// reflectance less the bars', and the grade as ISO/IEC 15416 grades symbol
// contrast.
#include "platform/Color.h"

namespace report {

// The share of 660 nm light a colour reflects, in percent (white 100, black 0).
double ReflectanceAt660(TColor colour);

// ISO/IEC 15416's grade for a symbol contrast in percent: 'A' at 70 and
// above, 'B' at 55, 'C' at 40, 'D' at 20, else 'F'.
char SymbolContrastGrade(double contrastPercent);

// The grade GS1 asks of retail symbols at the least (an overall 1.5, C).
inline constexpr char kLowestPassingGrade = 'C';

}  // namespace report
