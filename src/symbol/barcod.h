// SPDX-License-Identifier: Apache-2.0
#pragma once
// Barcode pictures and the transforms applied to them.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Color.h"

// Draws the EAN-13 barcode of Code into a new picture and returns it; the
// caller owns it.
//
// - Code: the code text, single-byte characters; only a text of exactly 13
//   characters (after cutting it to 255) yields a picture. Any other length
//   returns no picture (nullptr) at once, with nothing shown or copied.
// - Validate: verify the check digit first; a wrong one shows the message box
//   "проверка валидности не пройдена!" (caption "Error code...") and the
//   drawing then goes on as if it had passed.
// - The upright picture is 210 x 75: bars and digits in BarColor, digits of
//   FontSize points, on white. It is then always turned by Angle degrees
//   (RotateBitmap, with FillColor for the uncovered area), inverted if Invert,
//   and placed on the clipboard if ToClipboard, in this order. The result is
//   in the 24-bit format.
//
// Raises EConvertError "'%s' is not a valid integer value" for a character
// that is not a digit (before anything is drawn), EFontError for a FontSize
// that cannot be drawn, and EClipboardException "Cannot open clipboard" when
// the copy fails. On every error nothing is left allocated.
std::unique_ptr<TBitmap> CreateEan13Bitmap(std::string Code, TColor BarColor, std::int16_t FontSize, std::int16_t Angle,
                                           TColor FillColor, bool ToClipboard, bool Validate, bool Invert);

// Turns Bitmap in place by Angle degrees, clockwise on the screen, and leaves
// it in the 24-bit format. 0, 360, 720 and -360 change no pixel; 90, 180 and
// 270 copy pixels exactly; every other angle maps each new pixel back to the
// nearest source pixel and fills what falls outside with FillColor.
// Raises EInvalidGraphic for an angle that is not finite or whose turned size
// cannot be represented; the picture is then left as it was.
void RotateBitmap(TBitmap& Bitmap, TColor FillColor, double Angle);

// The size RotateBitmap turns a Width x Height picture into, known before
// any pixel is drawn (a finite Angle).
struct TTurnedSize {
  long long Width = 0, Height = 0;
};
TTurnedSize RotatedSize(int Width, int Height, double Angle);

// Replaces every colour of Bitmap by its complement, in place, after
// converting it to the 24-bit format. Row padding is not touched.
void InvertBitmap(TBitmap& Bitmap);
