// SPDX-License-Identifier: Apache-2.0
#pragma once
// The upright barcode picture: 210 x 75 pixels, two pixels per module, 15
// blank columns on the left and 5 on the right, guard bars down to row 70 and
// the other bars to row 57, and the code's characters beneath in three
// opaque-celled text groups. The picture is in the display format.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"

constexpr int kBarcodeWidth = 210;
constexpr int kBarcodeHeight = 75;

// Pattern: the module pattern (any text of "0" and "1"; up to 95 used).
// Code: the 13 characters printed, as they are. Raises EFontError when the
// digits cannot be drawn at FontSize points.
std::unique_ptr<TBitmap> DrawEan13(const std::string& Pattern, const std::string& Code, TColor BarColor, int FontSize);
