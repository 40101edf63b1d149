// SPDX-License-Identifier: Apache-2.0
// The predicted ISO/IEC 15416 grade against grades worked out by hand from
// the standard's formulas for ideal print: every element's reflectance flat,
// so SC = ECmin = Rspace - Rbar, MOD = 1, no defects; edge-to-similar-edge
// measurements do not change with press gain, so decodability is set by the
// bar sums that tell 1 from 7 and 2 from 8 (the code holds a 1 and an 8):
// one module apart, each bar g = gain - reduction wider, V = 1 - 2|g| / X.
#include <gtest/gtest.h>

#include <string>

#include "report/PredictedGrade.h"
#include "report/Reflectance.h"
#include "symbol/Ean13.h"
#include "symbol/SymbolDescription.h"

namespace {

using report::PredictedGrade;

const std::string kCode = "4006381333931";

SymbolDescription Description() {
  SymbolStyle style = Gs1Style(69.24, "OCR B");
  style.text = false;
  return DescribeSymbol(BuildModulePattern(kCode), kCode, style);
}

constexpr double kDots203 = 25.4 / 203;  // one dot of a 203 dpi printer, in mm

TEST(PredictedGrade, GradesWorkedOutByHand) {
  struct Case {
    const char* name;
    double x, reduction, gain;
    TColor bars, background;
    double symbolContrast, minReflectance, decodability;
    int scGrade, rMinGrade, decodabilityGrade;
    const char* designation;
  } const cases[] = {
      // Black on white: R = 0 and 1, SC 100%; widths exact, V = 1.
      {"perfect", 0.33, 0, 0, clBlack, clWhite, 1, 0, 1, 4, 4, 4, "4.0/06/660"},
      // V = 1 - 2 * 0.05 / 0.33 = 0.697: grade 4 (at least 0.62).
      {"gain 0.05", 0.33, 0, 0.05, clBlack, clWhite, 1, 0, 0.697, 4, 4, 4, "4.0/06/660"},
      // V = 1 - 0.20 / 0.33 = 0.394: grade 2 (0.37 to 0.50).
      {"gain 0.10", 0.33, 0, 0.10, clBlack, clWhite, 1, 0, 0.394, 4, 4, 2, "2.0/06/660"},
      // V = 1 - 0.30 / 0.33 = 0.091: grade 0 (under 0.25); a 1 still reads as 1
      // (its bars 3 X + 0.30 = 1.29 mm, under the 4 X = 1.32 mm threshold).
      {"gain 0.15", 0.33, 0, 0.15, clBlack, clWhite, 1, 0, 0.091, 4, 4, 0, "0.0/06/660"},
      // The matching reduction takes the gain back: g = 0, V = 1.
      {"gain 0.05, bwr 0.05", 0.33, 0.05, 0.05, clBlack, clWhite, 1, 0, 1, 4, 4, 4, "4.0/06/660"},
      {"gain 0.10, bwr 0.10", 0.33, 0.10, 0.10, clBlack, clWhite, 1, 0, 1, 4, 4, 4, "4.0/06/660"},
      {"gain 0.15, bwr 0.15", 0.33, 0.15, 0.15, clBlack, clWhite, 1, 0, 1, 4, 4, 4, "4.0/06/660"},
      // Red reflects 660 nm light as white does: R = 1 both, SC 0, no edges at all.
      {"red bars", 0.33, 0, 0, clRed, clWhite, 0, 1, 0, 0, 0, 0, "0.0/06/660"},
      // #C0C0C0: 192/255 = 0.7529, ((0.7529 + 0.055) / 1.055)^2.4 = 0.527: SC 0.473
      // (grade 2), and Rmin 0.527 is more than half of Rmax 1: grade 0.
      {"light grey bars", 0.33, 0, 0, 0xC0C0C0, clWhite, 0.473, 0.527, 1, 2, 0, 4, "0.0/06/660"},
      // #A0A0A0: 160/255 = 0.6275, ((0.6275 + 0.055) / 1.055)^2.4 = 0.352: SC 0.648, grade 3.
      {"mid grey bars", 0.33, 0, 0, 0xA0A0A0, clWhite, 0.648, 0.352, 1, 3, 4, 4, "3.0/06/660"},
      // 203 dpi, --x-dim 0.33: 2.64 dots, drawn at 3 (X = 0.3754 mm).
      {"203 dpi", 3 * kDots203, 0, 0, clBlack, clWhite, 1, 0, 1, 4, 4, 4, "4.0/06/660"},
      // gain 0.10: V = 1 - 0.20 / 0.3754 = 0.467, grade 2.
      {"203 dpi, gain 0.10", 3 * kDots203, 0, 0.10, clBlack, clWhite, 1, 0, 0.467, 4, 4, 2, "2.0/06/660"},
      // --bwr 0.10 is 0.80 dots, drawn as one (0.1251 mm): g = -0.0251,
      // V = 1 - 0.0502 / 0.3754 = 0.866 (now the 8's bar sum is the short one).
      {"203 dpi, gain 0.10, bwr 1 dot", 3 * kDots203, kDots203, 0.10, clBlack, clWhite, 1, 0, 0.866, 4, 4, 4,
       "4.0/06/660"},
      // --bwr 0.05 is 0.39 dots, drawn as none: V = 1 - 0.10 / 0.3754 = 0.734.
      {"203 dpi, gain 0.05, bwr 0 dots", 3 * kDots203, 0, 0.05, clBlack, clWhite, 1, 0, 0.734, 4, 4, 4, "4.0/06/660"},
  };
  const SymbolDescription d = Description();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PredictedGrade g = report::PredictGrade(report::PrintedWidths(
        d, c.x, c.reduction, c.gain, report::ReflectanceAt660(c.bars), report::ReflectanceAt660(c.background)));
    EXPECT_NEAR(g.symbolContrast.value, c.symbolContrast, 0.001);
    EXPECT_EQ(g.symbolContrast.grade, c.scGrade);
    EXPECT_NEAR(g.minReflectance.value, c.minReflectance, 0.001);
    EXPECT_EQ(g.minReflectance.grade, c.rMinGrade);
    EXPECT_NEAR(g.decodability.value, c.decodability, 0.005);
    EXPECT_EQ(g.decodability.grade, c.decodabilityGrade);
    EXPECT_EQ(g.Designation(), c.designation);
    const bool readable = c.symbolContrast > 0;
    EXPECT_EQ(g.edges.value, readable ? 60 : 0);
    EXPECT_EQ(g.decoded, readable ? kCode : "");
    if (readable) {
      // Elements 0.18 mm and wider are wider than the 0.152 mm aperture: each reaches its own reflectance.
      EXPECT_NEAR(g.minEdgeContrast.value, c.symbolContrast, 0.001);
      EXPECT_NEAR(g.modulation.value, 1, 0.001);
    }
    EXPECT_EQ(g.defects.grade, 4);
  }
}

TEST(PredictedGrade, SpacesNarrowerThanTheApertureLoseModulation) {
  // At X = 0.20 mm with 0.12 mm of gain a one-module space is 0.08 mm wide,
  // the aperture 0.152 mm: centred on it, the disc (r = 0.076) sees white over
  // (2 / pi) (asin(h / r) + (h / r) sqrt(1 - (h / r)^2)) of itself, h = 0.04:
  // (2 / pi) (0.5541 + 0.5263 * 0.8503) = 0.638 = ECmin; SC 1, so MOD 0.638, grade 3.
  const PredictedGrade g = report::PredictGrade(report::PrintedWidths(Description(), 0.20, 0, 0.12, 0, 1));
  EXPECT_NEAR(g.minEdgeContrast.value, 0.638, 0.005);
  EXPECT_NEAR(g.modulation.value, 0.638, 0.005);
  EXPECT_EQ(g.modulation.grade, 3);
}

TEST(PredictedGrade, BarsThatMeetAreNoSymbol) {
  // Gain of a whole module closes every one-module space: edges are lost.
  const PredictedGrade g = report::PredictGrade(report::PrintedWidths(Description(), 0.33, 0, 0.34, 0, 1));
  EXPECT_EQ(g.edges.grade, 0);
  EXPECT_EQ(g.decode.grade, 0);
  EXPECT_EQ(g.grade, 0);
}

TEST(Reflectance, At660FromTheRedChannel) {
  EXPECT_DOUBLE_EQ(report::ReflectanceAt660(clBlack), 0);
  EXPECT_DOUBLE_EQ(report::ReflectanceAt660(clWhite), 1);
  EXPECT_DOUBLE_EQ(report::ReflectanceAt660(clRed), 1);
  EXPECT_DOUBLE_EQ(report::ReflectanceAt660(clBlue), 0);
  EXPECT_NEAR(report::ReflectanceAt660(0x808080), 0.2159, 0.0001);  // 128/255 through the sRGB curve
}

}  // namespace
