// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol as an EPSF-3.0 file: its bounding box in whole points (rounded
// outward) and exactly, each glyph outline a procedure of the prolog,
// process inks with setcmykcolor and a spot ink through the custom colour
// conventions (findcmykcustomcolor, setcustomcolor). No font, and no date
// unless SOURCE_DATE_EPOCH gives one.
#include <cstdint>
#include <vector>

#include "formats/vector/VectorSymbol.h"

// Raises EFontError for a font that cannot be used.
std::vector<std::uint8_t> WriteEps(const SymbolDescription& description, const VectorStyle& style);
