// SPDX-License-Identifier: Apache-2.0
// Today's pictures, fixed as hashes of their BMP bytes: whatever draws them
// (the layout, the renderer behind it), each must come out byte for byte the same.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "RecordingSeams.h"
#include "platform/BmpFile.h"
#include "symbol/barcod.h"

namespace {

// FNV-1a, 64 bits: enough to tell any two pictures apart here.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

struct GoldenCase {
  const char* code;
  TColor bar;
  std::int16_t fontSize, angle;
  TColor fill;
  bool invert;
  std::uint64_t bmpHash;
};

// clang-format off
const GoldenCase kGolden[] = {
    // code             bar       size angle fill     invert hash of the BMP bytes
    {"4370148114997", clBlack,   10,    0, clRed,   false, 0x95146eec5f571e35ull},
    {"4370148114997", clBlue,    10,    0, clRed,   false, 0x646f5f20150d3a1cull},
    {"4370148114997", clRed,     10,  180, clRed,   false, 0xd086aafef6b38fecull},
    {"4370148114997", clBlack,   10,   90, clRed,   false, 0x4d7f953c80820f33ull},
    {"4370148114997", clBlack,   10,  270, clRed,   false, 0xc6b67bf5bb988c5bull},
    {"4370148114997", clBlack,   10,   45, clRed,   false, 0x506d660deefcfdc0ull},
    {"4370148114997", clBlack,   10,  -30, clBlue,  true,  0xd6c144a14713cfa0ull},
    {"4370148114997", clBlack,   10,    0, clRed,   true,  0x47173535fed636b7ull},
    {"4370148114997", clBlack,    7,    0, clRed,   false, 0xda0133612aebba64ull},
    {"4370148114997", clBlack,   14,    0, clRed,   false, 0xbbaa3d751c9fc236ull},
    {"4370148114997", clBlack,   24,    0, clRed,   false, 0xc705833044917397ull},  // cells cover bars
    {"4370148114997", clBlack,    1,    0, clRed,   false, 0xc41fe9b6e53af8c9ull},
    {"4370148114998", clBlack,   10,    0, clRed,   false, 0x11029bf9c76917d1ull},
    {"0000000000000", clBlack,   10,    0, clRed,   false, 0x55d918557dd38645ull},
    {"9780201379624", 0x123456,  12,    1, clLime,  false, 0x164390fb9f8ceafbull},
    {"4820000000000", clGreen,   10,  720, clRed,   false, 0xbc6a2a1f03c008d4ull},
    {"5901234123457", clBlack,   10,   90, clRed,   true,  0x23ef7d2b9ad55554ull},
};
// clang-format on

}  // namespace

TEST(GoldenPictures, EveryDrawingKeepsItsBytes) {
  RecordingMessageBox box;  // the wrong check digit's message goes here
  for (const auto& c : kGolden) {
    SCOPED_TRACE(std::string(c.code) + " size " + std::to_string(c.fontSize) + " angle " + std::to_string(c.angle));
    const auto picture = CreateEan13Bitmap(c.code, c.bar, c.fontSize, c.angle, c.fill, false, true, c.invert);
    ASSERT_TRUE(picture);
    const std::uint64_t hash = Fnv1a(EncodeBmp(*picture));
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64 "ull", hash);
    EXPECT_EQ(hash, c.bmpHash) << text;
  }
}
