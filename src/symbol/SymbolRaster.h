// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol description drawn into a picture through TCanvas, a whole number
// of pixels per module.
#include <memory>

#include "platform/Bitmap.h"
#include "symbol/SymbolDescription.h"

// Every position p (in modules) falls on pixel floor(p * N + 0.5): bars, whose
// edges lie on whole modules past the quiet zone, are exact multiples of N,
// and the rest (margins, heights, text places) is rounded half up. The font's
// em is round(fontEm * N) pixels, except that at two pixels per module a
// description with fontPoints asks for the font by its point size, as the
// window does. The picture is in the display format; bars and digits in Ink
// on Background. Each bar is barReduction pixels narrower than its modules,
// its left edge moved in by half (rounded down), its right edge by the rest.
// Raises EFontError when the digits cannot be drawn at that size.
std::unique_ptr<TBitmap> RasteriseSymbol(const SymbolDescription& description, int pixelsPerModule, TColor Ink,
                                         TColor Background, int barReduction = 0);

// floor(modules * pixelsPerModule + 0.5).
int ModulesToPixels(double modules, int pixelsPerModule);
