// SPDX-License-Identifier: Apache-2.0
// CreateEan13Bitmap on any code bytes (up to 300, NUL and bytes above 127
// included), every flag combination, any colours, any 16-bit font size and
// angle, with recording message-box and clipboard seams; the clipboard
// sometimes refuses. Input: the code bytes, then 13 parameter bytes at the end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "RecordingSeams.h"
#include "TurnGeometry.h"
#include "platform/Bitmap.h"
#include "platform/FontRaster.h"
#include "platform/SysUtils.h"
#include "symbol/barcod.h"

namespace {

constexpr std::size_t kMaxCodeBytes = 300;

bool AllDigits(const std::string& s) {
  for (unsigned char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The EAN-13 rule: weights 1 and 3 from the left over the first twelve digits.
bool CheckDigitHolds(const std::string& code) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (code[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return (10 - sum % 10) % 10 == code[12] - '0';
}

bool SamePicture(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), a.Stride()) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Integral values come from the end of the input, the code from the front.
  const auto flags = in.ConsumeIntegral<std::uint8_t>();
  const auto barColor = in.ConsumeIntegral<std::uint32_t>();
  const auto fillColor = in.ConsumeIntegral<std::uint32_t>();
  const auto fontSize = in.ConsumeIntegral<std::int16_t>();
  const auto angle = in.ConsumeIntegral<std::int16_t>();
  std::string code = in.ConsumeRemainingBytesAsString();
  if (code.size() > kMaxCodeBytes) code.resize(kMaxCodeBytes);

  const bool toClipboard = flags & 1, validate = flags & 2, invert = flags & 4;
  RecordingMessageBox box;
  RecordingClipboard clipboard;
  clipboard.fail = flags & 8;

  const std::string used = code.substr(0, 255);
  const bool drawable = used.size() == 13 && AllDigits(used);
  const int fontPixels = FontPixelsForPoints(fontSize);
  const bool fontFits = fontPixels >= kMinFontPixels && fontPixels <= kMaxFontPixels;

  std::unique_ptr<TBitmap> picture;
  try {
    picture = CreateEan13Bitmap(code, barColor, fontSize, angle, fillColor, toClipboard, validate, invert);
  } catch (const EConvertError& e) {
    FUZZ_CHECK(used.size() == 13 && !AllDigits(used), "conversion error for a drawable code: %s", e.what());
    // The message names the first character that is not a digit: from the
    // right when verifying (the check runs right to left), else from the left.
    // (A NUL there cuts the message short: Exception::Message() is what().)
    const std::string m = e.Message();
    const auto bad = validate ? used.find_last_not_of("0123456789") : used.find_first_not_of("0123456789");
    const std::string expected = "'" + std::string(1, used[bad]) + "' is not a valid integer value";
    FUZZ_CHECK(m == expected || (used[bad] == '\0' && m == "'"), "message: %s", m.c_str());
    FUZZ_CHECK(box.messages.empty() && clipboard.attempts == 0, "conversion error after drawing began");
    return 0;
  } catch (const EFontError& e) {
    FUZZ_CHECK(drawable && !fontFits, "font error at %d pixels: %s", fontPixels, e.what());
    FUZZ_CHECK(clipboard.attempts == 0, "font error after the clipboard");
    return 0;
  } catch (const EClipboardException& e) {
    FUZZ_CHECK(drawable && toClipboard && clipboard.fail, "clipboard error: %s", e.what());
    FUZZ_CHECK(e.Message() == "Cannot open clipboard", "message: %s", e.what());
    return 0;
  } catch (const std::exception& e) { FUZZ_CHECK(false, "unexpected error: %s", e.what()); }

  if (used.size() != 13) {
    FUZZ_CHECK(!picture, "a picture for a code of %zu characters", used.size());
    FUZZ_CHECK(box.messages.empty() && clipboard.attempts == 0, "a wrong length showed or copied something");
    return 0;
  }
  FUZZ_CHECK(drawable && fontFits, "no error for code of length 13, digits %d, font %d px", AllDigits(used),
             fontPixels);
  FUZZ_CHECK(picture != nullptr, "no picture for a drawable code");
  FUZZ_CHECK(picture->PixelFormat() == pf24bit, "result not in the 24-bit format");

  // The verification message, once, only when asked and the digit is wrong.
  const bool wrongDigit = validate && !CheckDigitHolds(used);
  FUZZ_CHECK(box.messages.size() == (wrongDigit ? 1u : 0u), "%zu messages", box.messages.size());

  // Size: the exact turns keep or swap 210 x 75; every other angle spans the
  // turned corners.
  const int w = picture->Width(), h = picture->Height();
  switch (angle) {
    case 0:
    case 360:
    case 720:
    case -360:
    case 180: FUZZ_CHECK(w == 210 && h == 75, "angle %d gave %d x %d", angle, w, h); break;
    case 90:
    case 270: FUZZ_CHECK(w == 75 && h == 210, "angle %d gave %d x %d", angle, w, h); break;
    default: {
      const TurnGeometry g(210, 75, angle);
      FUZZ_CHECK(g.SizeFits(w, h), "angle %d gave %d x %d, turned corners span %.3f x %.3f", angle, w, h, g.width,
                 g.height);
    }
  }

  // The clipboard holds the final picture, or was left alone.
  if (toClipboard) {
    FUZZ_CHECK(clipboard.attempts == 1 && clipboard.pictures.size() == 1, "clipboard attempts %d", clipboard.attempts);
    FUZZ_CHECK(SamePicture(*clipboard.pictures[0], *picture), "the clipboard holds another picture");
  } else {
    FUZZ_CHECK(clipboard.attempts == 0, "clipboard used without being asked");
  }

  // Inversion comes last: the same drawing without it, inverted, is the result.
  if (invert) {
    RecordingClipboard quiet;
    auto plain = CreateEan13Bitmap(code, barColor, fontSize, angle, fillColor, false, false, false);
    FUZZ_CHECK(plain != nullptr, "no picture the second time");
    InvertBitmap(*plain);
    FUZZ_CHECK(SamePicture(*plain, *picture), "inverted result differs from the inverted plain drawing");
  }
  return 0;
}
