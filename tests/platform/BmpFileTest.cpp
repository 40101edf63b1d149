// SPDX-License-Identifier: Apache-2.0
// The BMP bytes: headers, padding and row order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BmpFile.h"

namespace {

std::uint32_t LE32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t LE16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

// Odd width (padding), two rows (order), distinct channels (swaps).
TEST(BmpFile, HeadersPaddingAndBottomUpRows) {
  TBitmap b;
  b.SetSize(3, 2);  // device format: the writer converts to 24 bits
  b.SetPixel(0, 0, RGB(0xFF, 0x00, 0x00));
  b.SetPixel(2, 0, RGB(0x01, 0x02, 0x03));
  b.SetPixel(0, 1, RGB(0x00, 0x00, 0xFF));
  const auto bytes = EncodeBmp(b);

  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(LE32(bytes, 2), bytes.size());
  EXPECT_EQ(LE32(bytes, 6), 0u);
  EXPECT_EQ(LE32(bytes, 10), 54u);
  EXPECT_EQ(LE32(bytes, 14), 40u);
  EXPECT_EQ(LE32(bytes, 18), 3u);
  EXPECT_EQ(LE32(bytes, 22), 2u);
  EXPECT_EQ(LE16(bytes, 26), 1u);
  EXPECT_EQ(LE16(bytes, 28), 24u);
  EXPECT_EQ(LE32(bytes, 30), 0u);
  EXPECT_EQ(LE32(bytes, 34), 24u);
  EXPECT_EQ(LE32(bytes, 38), 3780u);
  EXPECT_EQ(LE32(bytes, 42), 3780u);
  EXPECT_EQ(LE32(bytes, 46), 0u);
  EXPECT_EQ(LE32(bytes, 50), 0u);

  const std::vector<std::uint8_t> pixels(bytes.begin() + 54, bytes.end());
  const std::vector<std::uint8_t> expected = {// bottom row first: blue, white, white, padding
                                              0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                                              // top row: red, white, (1, 2, 3) as B G R, padding
                                              0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x02, 0x01, 0, 0, 0};
  EXPECT_EQ(pixels, expected);
}

TEST(BmpFile, SameBytesFromEitherFormatAndWideSizes) {
  TBitmap device, flat;
  device.SetSize(300, 1);  // a width above 255 needs every byte of the field
  device.SetPixel(299, 0, clRed);
  flat.Assign(device);
  flat.SetPixelFormat(pf24bit);
  const auto a = EncodeBmp(device), b = EncodeBmp(flat);
  EXPECT_EQ(a, b);
  EXPECT_EQ(LE32(a, 18), 300u);
}

TEST(BmpFile, EmptyPictureHasNoBytes) {
  TBitmap b;
  EXPECT_TRUE(EncodeBmp(b).empty());
  b.SetSize(5, 0);
  EXPECT_TRUE(EncodeBmp(b).empty());
}
