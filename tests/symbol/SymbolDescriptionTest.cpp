// SPDX-License-Identifier: Apache-2.0
// The symbol's description in modules, and its pixels at several module widths.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SysUtils.h"
#include "reader/DecodeEan13.h"
#include "symbol/AddOn.h"
#include "symbol/Ean13.h"
#include "symbol/SymbolRaster.h"

namespace {

const std::string kCode = "4370148114997";

bool Whole(double v) { return v == std::floor(v); }

// Rows first to last of column x as a string: '#' dark (any non-white), '.' white.
std::string Column(const TBitmap& b, int x) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) s += b.Pixel(x, y) == clWhite ? '.' : '#';
  return s;
}

}  // namespace

TEST(SymbolDescription, TheWindowsLayoutInModules) {
  const SymbolDescription d = DescribeSymbol(BuildModulePattern(kCode), kCode, WindowStyle(10));
  EXPECT_EQ(d.width, 105);  // 7.5 + 95 + 2.5
  EXPECT_EQ(d.height, 37.5);
  EXPECT_EQ(d.quietLeft, 7.5);
  EXPECT_EQ(d.quietRight, 2.5);
  ASSERT_EQ(d.texts.size(), 3u);
  EXPECT_EQ(d.texts[1].text, "3 7 0 1 4 8");
  EXPECT_EQ(d.texts[2].x, 60.5);
  EXPECT_TRUE(d.texts[0].opaque);
  double dark = 0;
  for (const SymbolBar& bar : d.bars) {
    SCOPED_TRACE(bar.x);
    EXPECT_TRUE(Whole(bar.x - d.quietLeft) && Whole(bar.width));  // on module boundaries
    EXPECT_EQ(bar.top, 1.5);
    EXPECT_EQ(bar.height, bar.guard ? 34 : 27.5);
    dark += bar.width;
  }
  EXPECT_EQ(dark, 29 + 6 * 3 + 0);  // the dark modules of the pattern
  EXPECT_EQ(d.bars.front().x, 7.5);
  EXPECT_EQ(d.bars.back().x + d.bars.back().width, 102.5);
}

TEST(SymbolDescription, Gs1LayoutQuietZonesGuardsAndDigits) {
  const SymbolDescription d = DescribeSymbol(BuildModulePattern(kCode), kCode, Gs1Style(69.24, "OCR B"));
  EXPECT_EQ(d.quietLeft, 11);
  EXPECT_EQ(d.quietRight, 7);
  EXPECT_EQ(d.width, 113);
  EXPECT_EQ(d.bars.front().x, 11);
  for (const SymbolBar& bar : d.bars) EXPECT_NEAR(bar.height, bar.guard ? 74.24 : 69.24, 1e-9);
  ASSERT_EQ(d.texts.size(), 13u);
  EXPECT_EQ(d.texts[0].text, "4");
  EXPECT_LT(d.texts[0].x, d.quietLeft);   // the leading digit in the left quiet zone
  EXPECT_EQ(d.texts[1].x, 11 + 3 + 3.5);  // under the middle of its seven modules
  EXPECT_EQ(d.texts[12].x, 11 + 50 + 35 + 3.5);
  EXPECT_GT(d.height, 74.24);
}

TEST(SymbolDescription, AddOnsStandRightOfTheSymbol) {
  EXPECT_EQ(BuildAddOnPattern("12"),
            "1011"
            "0011001"
            "01"
            "0010011");
  EXPECT_EQ(BuildAddOnPattern("05"),
            "1011"
            "0001101"
            "01"
            "0111001");
  // 52495: 3 * (5 + 4 + 5) + 9 * (2 + 9) = 141, so sets B A B A A.
  EXPECT_EQ(BuildAddOnPattern("52495"),
            "1011"
            "0111001"
            "01"
            "0010011"
            "01"
            "0011101"
            "01"
            "0001011"
            "01"
            "0110001");
  for (const std::string& addOn : {std::string("12"), std::string("52495")}) {
    SCOPED_TRACE(addOn);
    const SymbolDescription d = DescribeSymbol(BuildModulePattern(kCode), kCode, Gs1Style(69.24, "OCR B"), addOn);
    const double addOnStart = 11 + 95 + 9, modules = addOn.size() == 2 ? 20 : 47;
    EXPECT_EQ(d.quietRight, 5);
    EXPECT_EQ(d.width, addOnStart + modules + 5);
    EXPECT_EQ(d.bars.back().x + d.bars.back().width, addOnStart + modules);
    ASSERT_EQ(d.texts.size(), 13 + addOn.size());
    EXPECT_LT(d.texts.back().y, d.bars.back().top);  // its digits above its bars
  }
  EXPECT_THROW(BuildAddOnPattern("1x"), EConvertError);
}

TEST(SymbolRaster, BarsAreWholeMultiplesOfTheModuleAndScan) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const SymbolDescription d = DescribeSymbol(BuildModulePattern(kCode), kCode, WindowStyle(10));
    const auto picture = RasteriseSymbol(d, n, clBlack, clWhite);
    EXPECT_EQ(picture->Width(), ModulesToPixels(105, n));
    const int left = ModulesToPixels(7.5, n);
    // The first guard: columns left .. left + n - 1 dark, the next n light.
    for (int x = left; x < left + n; ++x) EXPECT_EQ(picture->Pixel(x, ModulesToPixels(10, n)), clBlack) << x;
    for (int x = left + n; x < left + 2 * n; ++x) EXPECT_EQ(picture->Pixel(x, ModulesToPixels(10, n)), clWhite) << x;
    EXPECT_EQ(picture->Pixel(left - 1, ModulesToPixels(10, n)), clWhite);
    // The guard's column is dark exactly from the scaled top to the scaled end.
    const int top = ModulesToPixels(1.5, n), end = ModulesToPixels(35.5, n);
    const std::string guard = std::string(top, '.') + std::string(end - top, '#');
    EXPECT_EQ(Column(*picture, left).substr(0, end), guard);
    picture->SetPixelFormat(pf24bit);
    EXPECT_EQ(DecodeEan13(*picture), kCode);
  }
}
