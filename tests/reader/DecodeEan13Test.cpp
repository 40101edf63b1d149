// SPDX-License-Identifier: Apache-2.0
// The reader's verdicts: the quick look never changes what the thorough read
// alone says about a drawn picture.
#include <gtest/gtest.h>

#include "RecordingSeams.h"
#include "reader/DecodeEan13.h"
#include "symbol/barcod.h"

namespace {

const std::string kCode = "4370148114997";

struct ReadCase {
  const char* name;
  TColor bars;
  std::int16_t fontSize;
  std::int16_t angle;
  TColor fill;
  bool invert;
  bool reads;  // what the thorough read alone gives: the code, or nothing
};

// clang-format off
const ReadCase kReadCases[] = {
    //  name             bars      size  angle  fill      invert reads
    {"upright",          clBlack,  10,   0,     clBlack,  false, true},
    {"quarter turn",     clBlack,  10,   90,    clBlack,  false, true},
    {"half turn",        clBlack,  10,   180,   clBlack,  false, true},
    {"three quarters",   clBlack,  10,   270,   clBlack,  false, true},
    {"45 degrees",       clBlack,  10,   45,    clBlack,  false, false},
    {"1 degree",         clBlack,  10,   1,     clBlack,  false, true},
    {"inverted",         clBlack,  10,   0,     clBlack,  true,  false},
    {"yellow bars",      clYellow, 10,   0,     clBlack,  false, true},
    {"red bars",         clRed,    10,   0,     clBlack,  false, true},
    {"silver bars",      clSilver, 10,   0,     clBlack,  false, true},
    {"blue bars, 180",   clBlue,   10,   180,   clBlack,  false, true},
    {"digits of 4 pt",   clBlack,  4,    0,     clBlack,  false, true},
    {"digits of 30 pt",  clBlack,  30,   0,     clBlack,  false, true},
    {"30 pt, 90",        clBlack,  30,   90,    clBlack,  false, true},
    {"1 degree, white",  clBlack,  10,   1,     clWhite,  false, true},
};
// clang-format on

TEST(DecodeEan13, QuickLookKeepsEveryVerdictOfTheThoroughRead) {
  RecordingMessageBox box;
  for (const auto& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const auto picture = CreateEan13Bitmap(kCode, c.bars, c.fontSize, c.angle, c.fill, false, true, c.invert);
    ASSERT_TRUE(picture);
    const std::string expected = c.reads ? kCode : "";
    EXPECT_EQ(DecodeEan13Thorough(*picture), expected);
    EXPECT_EQ(DecodeEan13(*picture), expected);
  }
}

// A symbol whose check digit is wrong is no EAN-13 for either read.
TEST(DecodeEan13, WrongCheckDigitReadsAsNothing) {
  for (const std::int16_t angle : {0, 90, 180}) {
    SCOPED_TRACE(angle);
    const auto picture = CreateEan13Bitmap("4370148114998", clBlack, 10, angle, clBlack, false, false, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(DecodeEan13Thorough(*picture), "");
    EXPECT_EQ(DecodeEan13(*picture), "");
  }
}

}  // namespace
