// SPDX-License-Identifier: Apache-2.0
// TBitmap: sizes, row layout, format conversion and copies.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/SysUtils.h"

namespace {

// A picture (3 x 2 unless told) with a different colour in every pixel.
void Paint(TBitmap& b, int width = 3, int height = 2) {
  b.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, RGB(10 * x + 1, 20 * y + 2, 30 + x + y));
}

}  // namespace

TEST(Bitmap, NewlySizedPictureIsWhiteInEitherFormat) {
  for (TPixelFormat format : {pfDevice, pf24bit}) {
    TBitmap b;
    b.SetPixelFormat(format);
    b.SetWidth(5);
    b.SetHeight(3);
    EXPECT_EQ(b.PixelFormat(), format);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(b.Pixel(x, y), clWhite);
  }
}

TEST(Bitmap, RowLayoutIsBgrPaddedToFourBytes) {
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(5, 2);
  EXPECT_EQ(b.Stride(), 16u);  // 15 bytes of pixels + 1 of padding
  b.SetPixel(1, 1, RGB(0x11, 0x22, 0x33));
  const std::uint8_t* row = b.ScanLine(1);
  EXPECT_EQ(row[3], 0x33);
  EXPECT_EQ(row[4], 0x22);
  EXPECT_EQ(row[5], 0x11);
  EXPECT_EQ(row[15], 0);
  TBitmap d;
  d.SetSize(5, 1);
  EXPECT_EQ(d.Stride(), 20u);
}

// Widths that are multiples of 4 leave 24-bit rows without padding, so that
// a conversion writing or reading past a row's pixels leaves the picture
// (which the sanitizer build reports); 212 takes the four-pixel steps many times.
TEST(Bitmap, ConvertingKeepsWhatThePictureShows) {
  for (auto [width, height] : {std::pair{3, 2}, {4, 2}, {8, 3}, {212, 5}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    TBitmap b;
    Paint(b, width, height);
    b.SetPixelFormat(pf24bit);
    b.SetPixelFormat(pfDevice);
    b.SetPixelFormat(pf24bit);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    TBitmap expected;
    Paint(expected, width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) ASSERT_EQ(b.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
  }
}

TEST(Bitmap, ResizingKeepsOverlapAndFormatAndWhitensTheRest) {
  TBitmap b;
  Paint(b);
  b.SetPixelFormat(pf24bit);
  const TColor kept = b.Pixel(1, 1);
  b.SetSize(4, 3);
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  EXPECT_EQ(b.Pixel(1, 1), kept);
  EXPECT_EQ(b.Pixel(3, 0), clWhite);
  EXPECT_EQ(b.Pixel(0, 2), clWhite);
}

TEST(Bitmap, EmptyPicturesResizeConvertAndCopy) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {0, 0}}) {
    TBitmap b, copy;
    b.SetSize(w, h);
    b.SetPixelFormat(pf24bit);
    b.SetPixelFormat(pfDevice);
    copy.Assign(b);
    EXPECT_EQ(copy.Width(), w);
    b.SetSize(3, 4);
    EXPECT_EQ(b.Pixel(2, 3), clWhite);
  }
}

TEST(Bitmap, AssignIsADeepCopy) {
  TBitmap a, b;
  Paint(a);
  b.Assign(a);
  a.SetPixel(0, 0, clBlack);
  a.SetSize(1, 1);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixel(0, 0), RGB(1, 2, 30));
}

TEST(Bitmap, RefusesImpossibleSizesAndStaysAsItWas) {
  TBitmap b;
  Paint(b);
  for (auto [w, h] : {std::pair{-1, 2}, {3, -5}, {1 << 20, 1 << 20}}) {
    EXPECT_THROW(b.SetSize(w, h), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
  }
}
