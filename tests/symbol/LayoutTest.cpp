// SPDX-License-Identifier: Apache-2.0
// The 210 x 75 picture: bars, guards and text cells, pixel by pixel, and read back by a decoder.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "reader/DecodeEan13.h"
#include "symbol/Ean13.h"
#include "symbol/Layout.h"
#include "symbol/barcod.h"

namespace {

// Rows first to last of column x as a string: '#' dark (any non-white), '.' white.
std::string Column(const TBitmap& b, int x, int first = 0, int last = 74) {
  std::string s;
  for (int y = first; y <= last; ++y) s += b.Pixel(x, y) == clWhite ? '.' : '#';
  return s;
}

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::unique_ptr<TBitmap> Draw(const std::string& code, TColor bar = clBlack) {
  return DrawEan13(BuildModulePattern(code), code, bar, 10);
}

}  // namespace

TEST(Layout, BarsOfTheInitialCode) {
  const auto b = Draw("4370148114997");
  ASSERT_EQ(b->Width(), 210);
  ASSERT_EQ(b->Height(), 75);
  const std::string guard = Repeat('.', 3) + Repeat('#', 68) + Repeat('.', 4);
  EXPECT_EQ(Column(*b, 15), guard);  // module 1
  EXPECT_EQ(Column(*b, 16), guard);
  EXPECT_EQ(Column(*b, 17, 0, 70), Repeat('.', 71));  // module 2, light
  EXPECT_EQ(Column(*b, 18, 0, 70), Repeat('.', 71));
  EXPECT_EQ(Column(*b, 21, 0, 57), Repeat('.', 58));  // module 4: digit 3 from set A begins light
  EXPECT_EQ(Column(*b, 22, 0, 57), Repeat('.', 58));
  for (int x = 23; x <= 30; ++x) {  // modules 5 to 8 dark, ending at row 57
    SCOPED_TRACE(x);
    EXPECT_EQ(Column(*b, x, 0, 57), Repeat('.', 3) + Repeat('#', 55));
  }
  for (int x = 23; x <= 29; ++x) EXPECT_EQ(b->Pixel(x, 60), clWhite) << x;  // under the bars, before the text cell
  // The centre guard's dark modules 47 and 49 reach row 70.
  for (int x : {107, 108, 111, 112}) EXPECT_EQ(Column(*b, x), guard) << x;
}

TEST(Layout, MarginsAreOnlyTouchedByTheLeadingDigit) {
  const auto b = Draw("8888888888888", clRed);
  for (int x = 0; x < 210; ++x) {
    if (x >= 15 && x <= 204) continue;
    for (int y = 0; y < 75; ++y) {
      if (x < 15 && y >= 58) continue;  // the leading digit's cell
      ASSERT_EQ(b->Pixel(x, y), clWhite) << x << "," << y;
    }
  }
  // The leading digit's cell starts at column 4: something is inked right of it.
  bool inked = false;
  for (int x = 4; x < 15; ++x)
    for (int y = 58; y < 75; ++y) inked |= b->Pixel(x, y) != clWhite;
  EXPECT_TRUE(inked);
  for (int y = 58; y < 75; ++y) EXPECT_EQ(b->Pixel(3, y), clWhite);
}

TEST(Layout, AllLightPatternLeavesOnlyTheTextCells) {
  const auto b = DrawEan13(std::string(95, '0'), "4370148114997", clBlack, 10);
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 210; ++x) ASSERT_EQ(b->Pixel(x, y), clWhite) << x << "," << y;
}

// Every column around the three guards, with its exact bar: '.' light, '|' a
// data bar (rows 3 to 57), 'G' a guard bar (rows 3 to 70). For the initial
// code the guards are flanked by a light module on one side and a data bar on
// the other, so a guard starting or ending one module off shows.
TEST(Layout, ColumnsAroundEveryGuardHaveTheirExactBars) {
  const auto b = Draw("4370148114997");
  const std::string light = Repeat('.', 75);
  const std::string data = Repeat('.', 3) + Repeat('#', 55) + Repeat('.', 17);
  const std::string guard = Repeat('.', 3) + Repeat('#', 68) + Repeat('.', 4);
  const struct {
    int first;
    const char* bars;  // one character per column from first on
  } cases[] = {
      {13, "..GG..GG..||"},         // margin, modules 1 to 3, then the digit 3's light start
      {101, "..||..GG..GG..||||"},  // modules 44 to 52: the centre guard is 46 to 50
      {193, "||....GG..GG....."},   // modules 90 to 95 and the right margin
  };
  for (const auto& c : cases) {
    const std::string bars = c.bars;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
      const int x = c.first + i;
      SCOPED_TRACE("column " + std::to_string(x));
      EXPECT_EQ(Column(*b, x), bars[i] == 'G' ? guard : bars[i] == '|' ? data : light);
    }
  }
}

// Each text cell's top-left corner is exactly where it belongs: the cell's
// pixels, and the two columns either side of it, are those of the same text
// drawn alone at that corner.
TEST(Layout, TextCellsSitAtTheirExactCorners) {
  const std::string code = "4370148114997";
  const auto b = Draw(code);
  const struct {
    const char* what;
    std::string text;
    int left;
  } cells[] = {
      {"leading digit", "4", 4},
      {"left group", "3 7 0 1 4 8", 30},
      {"right group", "1 1 4 9 9 7", 121},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.what);
    TBitmap alone;
    alone.SetSize(210, 75);
    TCanvas& canvas = alone.Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.Color = clBlack;
    canvas.Font.Size = 10;
    const TSize extent = canvas.TextExtent(cell.text);
    ASSERT_GT(extent.cx, 0);
    canvas.TextOut(cell.left, 58, cell.text);
    int inked = 0;
    for (int x = cell.left - 2; x < cell.left + extent.cx + 2; ++x)
      for (int y = 58; y < 75; ++y) {
        ASSERT_EQ(b->Pixel(x, y), alone.Pixel(x, y)) << x << "," << y;
        inked += alone.Pixel(x, y) != clWhite;
      }
    EXPECT_GT(inked, 10);  // the comparison covered the glyphs
  }
}

// The groups' cells begin right of the guards they follow, and are opaque:
// text drawn over a guard bar (as at a large size) covers it with white.
TEST(Layout, TextCellsStartWhereTheyShould) {
  const auto b = Draw("4370148114997");
  auto firstInkedColumn = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 58; y < 75; ++y)
        if (b->Pixel(x, y) != clWhite) return x;
    return -1;
  };
  EXPECT_GE(firstInkedColumn(21, 100), 30);
  EXPECT_LE(firstInkedColumn(21, 100), 33);
  EXPECT_GE(firstInkedColumn(115, 198), 121);
  EXPECT_LE(firstInkedColumn(115, 198), 124);

  const auto big = DrawEan13(BuildModulePattern("4370148114997"), "4370148114997", clBlack, 20);
  // 20 points: the leading digit's cell reaches column 15, into the start guard,
  // and covers its rows from 58 with the cell colour.
  bool covered = false;
  for (int y = 58; y <= 70; ++y) covered |= big->Pixel(15, y) == clWhite;
  EXPECT_TRUE(covered);
}

// The drawn picture is a barcode a real reader accepts, for every leading
// digit; together these codes put every digit at every position.
TEST(Layout, RealDecoderReadsEveryLeadingDigit) {
  const char* codes[] = {"0147036925812", "1258147036928", "2369258147034", "3470369258140",
                         "4581470369256", "5692581470362", "6703692581478", "7814703692584",
                         "8925814703690", "9036925814706", "4370148114997"};
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(DecodeEan13(*Draw(code)), code);
  }
}
