// SPDX-License-Identifier: Apache-2.0
#pragma once
// The public options and types as the layers take them, checked as the
// command line checks its own.
#include <quillorin/options.hpp>
#include <quillorin/symbol.hpp>

#include "formats/Drawing.h"
#include "symbol/RetailCode.h"

namespace api {

formats::PictureFormat InternalFormat(quillorin::Format format);
RetailType InternalType(quillorin::SymbolType type);
quillorin::SymbolType PublicType(RetailType type);
TColor InternalColor(quillorin::Color color);

// The drawing of options, every field checked against the range the
// command line allows and against the others; throws OptionError naming
// the field.
formats::Drawing DrawingOf(const quillorin::DrawOptions& options);

// DrawingOf, and the format checked against it (transparency needs PNG,
// SVG or PDF).
formats::Drawing DrawingOf(const quillorin::DrawOptions& options, quillorin::Format format);

}  // namespace api
