// SPDX-License-Identifier: Apache-2.0
// CreateEan13Bitmap: the fixed order of steps from a code to a picture.
#include "platform/Seams.h"
#include "symbol/Ean13.h"
#include "symbol/Layout.h"
#include "symbol/barcod.h"

namespace {
constexpr std::size_t kMaxCodeLength = 255;  // a code text holds at most 255 characters
}

std::unique_ptr<TBitmap> CreateEan13Bitmap(std::string Code, TColor BarColor, std::int16_t FontSize, std::int16_t Angle,
                                           TColor FillColor, bool ToClipboard, bool Validate, bool Invert) {
  if (Code.size() > kMaxCodeLength) Code.resize(kMaxCodeLength);
  if (!HasEan13Length(Code)) return nullptr;
  if (Validate) VerifyCheckDigit(Code);  // a wrong check digit is reported, then drawn anyway
  const std::string pattern = BuildModulePattern(Code);

  // Owned from here on, so that any error below releases the picture.
  std::unique_ptr<TBitmap> picture = DrawEan13(pattern, Code, BarColor, FontSize);
  // Always turned, even by 0: that is what brings the picture to 24 bits.
  RotateBitmap(*picture, FillColor, static_cast<double>(Angle));
  // After the turn, so that the fill colour is inverted too.
  if (Invert) InvertBitmap(*picture);
  if (ToClipboard) Clipboard().Assign(*picture);
  return picture;
}
