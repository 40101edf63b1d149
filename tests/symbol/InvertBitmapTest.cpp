// SPDX-License-Identifier: Apache-2.0
// InvertBitmap: every channel complemented, padding untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "symbol/barcod.h"

namespace {

TEST(InvertBitmap, ComplementsEachChannel) {
  struct Case {
    const char* name;
    TColor before, after;
  };
  const Case cases[] = {
      {"white", clWhite, clBlack},
      {"black", clBlack, clWhite},
      {"red", RGB(255, 0, 0), RGB(0, 255, 255)},
      {"mid grey", RGB(128, 128, 128), RGB(127, 127, 127)},
      {"channels apart", RGB(1, 2, 3), RGB(254, 253, 252)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(1, 1);
    b.SetPixel(0, 0, c.before);
    InvertBitmap(b);
    EXPECT_EQ(b.Pixel(0, 0), c.after);
  }
}

// Widths around the eight-byte steps, each with its own row padding (none
// for multiples of 4, where a step past the pixels leaves the picture).
TEST(InvertBitmap, EveryPixelTwiceRestoresAndPaddingIsUntouched) {
  for (int width : {1, 2, 3, 4, 5, 8, 11, 210, 212}) {
    SCOPED_TRACE("width " + std::to_string(width));
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(width, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) b.SetPixel(x, y, RGB(x * 7 + y, x * 13, 200 - y * 50));
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    // Mark the padding, so that any write to it shows.
    for (int y = 0; y < 3; ++y) std::memset(b.ScanLine(y) + used, 0xA5, b.Stride() - used);
    TBitmap original;
    original.Assign(b);

    InvertBitmap(b);
    for (int y = 0; y < 3; ++y) {
      for (std::size_t i = 0; i < used; ++i)
        ASSERT_EQ(b.ScanLine(y)[i], 255 - original.ScanLine(y)[i]) << "row " << y << " byte " << i;
      for (std::size_t i = used; i < b.Stride(); ++i) ASSERT_EQ(b.ScanLine(y)[i], 0xA5) << "padding of row " << y;
    }
    InvertBitmap(b);
    EXPECT_EQ(std::memcmp(b.ScanLine(0), original.ScanLine(0), b.Stride() * 3), 0);
  }
}

TEST(InvertBitmap, ConvertsADevicePictureFirst) {
  TBitmap b;
  b.SetPixelFormat(pfDevice);
  b.SetSize(3, 2);
  b.SetPixel(2, 1, RGB(255, 0, 0));
  InvertBitmap(b);
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  EXPECT_EQ(b.Pixel(2, 1), RGB(0, 255, 255));
  EXPECT_EQ(b.Pixel(0, 0), clBlack);
}

}  // namespace
