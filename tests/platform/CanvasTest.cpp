// SPDX-License-Identifier: Apache-2.0
// TCanvas: lines, filled rectangles and text cells.
#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/FontRaster.h"
#include "platform/SysUtils.h"

namespace {

// The column x of the picture as a string, '#' for the colour given, '.' otherwise.
std::string Column(const TBitmap& b, int x, TColor ink) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) s += b.Pixel(x, y) == ink ? '#' : '.';
  return s;
}

}  // namespace

TEST(Canvas, LinesStopBeforeTheirEndPoint) {
  for (TPixelFormat format : {pfDevice, pf24bit}) {
    TBitmap b;
    b.SetPixelFormat(format);
    b.SetSize(4, 6);
    TCanvas& c = b.Canvas();
    c.Pen.Color = clRed;
    c.MoveTo(1, 1);
    c.LineTo(1, 4);  // down: rows 1 to 3
    c.MoveTo(2, 4);
    c.LineTo(2, 1);  // up: rows 4 to 2
    c.MoveTo(3, -3);
    c.LineTo(3, 100);  // clipped
    EXPECT_EQ(Column(b, 0, clRed), "......");
    EXPECT_EQ(Column(b, 1, clRed), ".###..");
    EXPECT_EQ(Column(b, 2, clRed), "..###.");
    EXPECT_EQ(Column(b, 3, clRed), "######");
  }
}

TEST(Canvas, DiagonalLineAndFillRect) {
  TBitmap b;
  b.SetSize(5, 5);
  TCanvas& c = b.Canvas();
  c.Pen.Color = clBlack;
  c.MoveTo(0, 0);
  c.LineTo(4, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Pixel(i, i), clBlack);
  EXPECT_EQ(b.Pixel(4, 4), clWhite);
  c.Brush.Color = clBlue;
  c.FillRect(Rect(3, -2, 9, 2));
  EXPECT_EQ(Column(b, 3, clBlue), "##...");
  EXPECT_EQ(Column(b, 4, clBlue), "##...");
  EXPECT_EQ(Column(b, 2, clBlue), ".....");
}

// The text cell is opaque: it covers what was there with the brush colour,
// from its top-left corner, ascent plus descent high and the advances wide.
TEST(Canvas, TextCellIsOpaqueAndAnchoredTopLeft) {
  TBitmap b;
  b.SetSize(60, 30);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clBlack;
  c.FillRect(Rect(0, 0, 60, 30));
  c.Brush.Color = clWhite;
  c.Font.Name = "Arial";
  c.Font.Size = 10;
  c.Font.Color = clRed;
  const TSize cell = c.TextExtent("8 8");
  EXPECT_EQ(cell.cy, GetSizedFont("Arial", 13)->Ascent() + GetSizedFont("Arial", 13)->Descent());
  EXPECT_GT(cell.cy, 13);  // taller than the character height
  EXPECT_GT(cell.cx, 0);
  c.TextOut(5, 7, "8 8");

  int ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 5 && x < 5 + cell.cx && y >= 7 && y < 7 + cell.cy;
      const TColor p = b.Pixel(x, y);
      if (!inside) {
        EXPECT_EQ(p, clBlack) << x << "," << y;
      } else {
        EXPECT_EQ(GetGValue(p), GetBValue(p)) << "a blend of red on white";
        ink += GetRValue(p) == 255 && GetGValue(p) < 128;  // mostly red
      }
    }
  EXPECT_GT(ink, 10);
  // The cell's corner is plain cell.
  EXPECT_EQ(b.Pixel(5, 7), clWhite);
  // So is the space between the two digits: the column halfway through its
  // advance, from the cell's top to its bottom.
  const int spaceFrom = 5 + c.TextExtent("8").cx, spaceTo = 5 + c.TextExtent("8 ").cx;
  ASSERT_GT(spaceTo, spaceFrom);
  for (int y = 7; y < 7 + cell.cy; ++y) EXPECT_EQ(b.Pixel((spaceFrom + spaceTo) / 2, y), clWhite) << y;
}

TEST(Canvas, FontSizeInPointsGivesTheEmHeight) {
  EXPECT_EQ(FontPixelsForPoints(10), 13);
  EXPECT_EQ(FontPixelsForPoints(8), 11);
  EXPECT_EQ(FontPixelsForPoints(72), 96);
}

TEST(Canvas, UndrawableFontSizesRaise) {
  TBitmap b;
  b.SetSize(10, 10);
  for (int size : {0, -5, 2000, 32767}) {
    SCOPED_TRACE(size);
    b.Canvas().Font.Size = size;
    try {
      b.Canvas().TextOut(0, 0, "1");
      ADD_FAILURE() << "no error";
    } catch (const EFontError& e) {
      // Named in points, as the caller gave it.
      EXPECT_EQ(e.Message().rfind("Font size " + std::to_string(size) + " cannot be drawn", 0), 0u) << e.Message();
    }
  }
}
