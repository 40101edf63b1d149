// SPDX-License-Identifier: Apache-2.0
#pragma once
// A public symbol drawn by the layers, by the route quillorin-cli takes for
// the same options: an EAN-13 code without an add-on and without any print
// option is the window's own picture, every other symbol the print layout.
#include <quillorin/symbol.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/Drawing.h"
#include "formats/PrintLayout.h"

class TBitmap;

namespace api {

// The symbol's file in the format.
std::vector<std::uint8_t> EncodeSymbol(const quillorin::Symbol& symbol, const formats::Drawing& drawing,
                                       formats::PictureFormat format);

// The symbol's pixels as its picture file holds them (rgba with transparency only).
formats::PrintPixels SymbolPixels(const quillorin::Symbol& symbol, const formats::Drawing& drawing);

}  // namespace api
