// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a symbol's ink lies within its description: the bars and the glyphs
// of its digits, without the blank quiet zones around them. A label centres
// the ink, not the description, whose quiet zones differ left and right.
#include "symbol/SymbolDescription.h"

namespace labels {

// A box in the description's modules (x to the right, y downwards).
struct InkBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// The ink of the description as drawn: its bars and its digits' glyphs in
// the description's family (found through fontconfig; raises EFontError when
// it cannot be). With anyDigits each digit's place is taken as wide and as
// tall as the widest and tallest of 0-9 there: the ink any code of the same
// layout can have. A description without bars or text has an empty box at 0.
InkBox InkOf(const SymbolDescription& description, bool anyDigits = false);

}  // namespace labels
