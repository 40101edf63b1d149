// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol as an SVG file: its shapes as paths, each glyph outline defined
// once as a symbol and used where it goes; identifiers numbered within the
// file, so that the same drawing always gives the same bytes.
#include <cstdint>
#include <vector>

#include "formats/vector/VectorSymbol.h"

// Raises EConvertError for a colour other than RGB, EFontError for a font
// that cannot be used.
std::vector<std::uint8_t> WriteSvg(const SymbolDescription& description, const VectorStyle& style);
