// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol's vector drawing turned into pixels, as a scanner would see the
// printed file: the same shapes the files hold, filled by FreeType's
// anti-aliasing rasteriser onto white paper.
#include <memory>

#include "formats/vector/VectorSymbol.h"

// Raises Exception for a picture too large to hold, EFontError for a font
// that cannot be used.
std::unique_ptr<TBitmap> RasteriseSymbol(const SymbolDescription& description, const VectorStyle& style,
                                         double dotsPerInch);
