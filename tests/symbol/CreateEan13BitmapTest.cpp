// SPDX-License-Identifier: Apache-2.0
// CreateEan13Bitmap's steps: size, format, clipboard and errors.
#include <gtest/gtest.h>

#include "RecordingSeams.h"
#include "platform/SysUtils.h"
#include "symbol/Ean13.h"
#include "symbol/Layout.h"
#include "symbol/barcod.h"

namespace {

constexpr const char* kCode = "4370148114997";

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace

TEST(CreateEan13Bitmap, UprightPictureIn24BitsWithTheClipboardUntouched) {
  RecordingClipboard clipboard;
  RecordingMessageBox box;
  const auto p = CreateEan13Bitmap(kCode, clBlack, 10, 0, clRed, false, false, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->PixelFormat(), pf24bit);
  EXPECT_TRUE(SamePixels(*p, *DrawEan13(BuildModulePattern(kCode), kCode, clBlack, 10)));
  EXPECT_EQ(clipboard.attempts, 0);
  EXPECT_TRUE(box.messages.empty());
}

TEST(CreateEan13Bitmap, SizeFollowsTheAngle) {
  const struct {
    std::int16_t angle;
    int width, height;
  } cases[] = {{0, 210, 75}, {90, 75, 210}, {180, 210, 75}, {270, 75, 210}, {45, 201, 202}, {-90, 75, 210}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    const auto p = CreateEan13Bitmap(kCode, clBlack, 10, c.angle, clRed, false, false, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), c.width);
    EXPECT_EQ(p->Height(), c.height);
  }
  // A half turn puts the digits upside down along the top edge: the bottom
  // row of the upright picture's text becomes the top rows.
  const auto up = CreateEan13Bitmap(kCode, clBlack, 10, 0, clRed, false, false, false);
  const auto down = CreateEan13Bitmap(kCode, clBlack, 10, 180, clRed, false, false, false);
  EXPECT_EQ(down->Pixel(0, 0), up->Pixel(209, 74));
  EXPECT_EQ(down->Pixel(209 - 15, 74 - 3), up->Pixel(15, 3));
}

TEST(CreateEan13Bitmap, WrongLengthTouchesNothing) {
  for (const std::string& code : std::initializer_list<std::string>{"437014811499", "43701481149970", "",
                                                                    std::string(256, '4'), std::string(300, '\0')}) {
    SCOPED_TRACE(code.size());
    RecordingClipboard clipboard;
    RecordingMessageBox box;
    EXPECT_EQ(CreateEan13Bitmap(code, clBlack, 10, 45, clRed, true, true, true), nullptr);
    EXPECT_EQ(clipboard.attempts, 0);
    EXPECT_TRUE(box.messages.empty());
  }
}

TEST(CreateEan13Bitmap, WrongCheckDigitIsReportedAndStillDrawn) {
  RecordingClipboard clipboard;
  RecordingMessageBox box;
  const auto p = CreateEan13Bitmap("4370148114998", clBlue, 10, 0, clBlack, true, true, false);
  ASSERT_TRUE(p);
  ASSERT_EQ(box.messages.size(), 1u);
  EXPECT_EQ(box.messages[0].text, "проверка валидности не пройдена!");
  ASSERT_EQ(clipboard.pictures.size(), 1u);
  EXPECT_EQ(p->Pixel(15, 10), clBlue);
}

TEST(CreateEan13Bitmap, NonDigitRaisesBeforeAnythingIsDrawnOrCopied) {
  RecordingClipboard clipboard;
  RecordingMessageBox box;
  try {
    CreateEan13Bitmap("437014811 998", clBlack, 10, 0, clBlack, true, true, false);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) { EXPECT_STREQ(e.what(), "' ' is not a valid integer value"); }
  EXPECT_EQ(clipboard.attempts, 0);
  EXPECT_TRUE(box.messages.empty());
}

// Inversion comes after the turn, so the fill colour is inverted too, and the
// clipboard gets the finished picture.
TEST(CreateEan13Bitmap, InvertsAfterTurningAndCopiesTheFinalPicture) {
  RecordingClipboard clipboard;
  const auto p = CreateEan13Bitmap(kCode, clBlack, 10, 45, clRed, true, false, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Pixel(0, 0), clAqua);  // red fill, inverted
  ASSERT_EQ(clipboard.pictures.size(), 1u);
  EXPECT_TRUE(SamePixels(*clipboard.pictures[0], *p));
  EXPECT_EQ(clipboard.pictures[0]->PixelFormat(), pf24bit);

  const auto plain = CreateEan13Bitmap(kCode, clBlack, 10, 0, clRed, false, false, true);
  EXPECT_EQ(plain->Pixel(0, 0), clBlack);    // white margin inverted
  EXPECT_EQ(plain->Pixel(15, 10), clWhite);  // black guard bar inverted
}

// Every failure after the picture was made releases it (the sanitizer build
// checks that nothing leaks) and passes the error on.
TEST(CreateEan13Bitmap, LaterFailuresReleaseThePictureAndPassOn) {
  {
    RecordingClipboard clipboard;
    clipboard.fail = true;
    try {
      CreateEan13Bitmap(kCode, clBlack, 10, 30, clRed, true, false, true);
      ADD_FAILURE() << "no error";
    } catch (const EClipboardException& e) { EXPECT_STREQ(e.what(), "Cannot open clipboard"); }
    EXPECT_EQ(clipboard.attempts, 1);
  }
  {
    // No clipboard installed at all: the copy fails the same way, never silently.
    const ClipboardHandler previous = SetClipboardHandler(nullptr);
    EXPECT_THROW(CreateEan13Bitmap(kCode, clBlack, 10, 0, clRed, true, false, false), EClipboardException);
    SetClipboardHandler(previous);
  }
  {
    RecordingClipboard clipboard;
    EXPECT_THROW(CreateEan13Bitmap(kCode, clBlack, 0, 0, clRed, true, false, false), EFontError);
    EXPECT_THROW(CreateEan13Bitmap(kCode, clBlack, 32767, 0, clRed, true, false, false), EFontError);
    EXPECT_EQ(clipboard.attempts, 0);
  }
}
