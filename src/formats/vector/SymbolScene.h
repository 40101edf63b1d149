// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol description as the filled shapes every vector output is made of:
// four-cornered areas (the page of a turn, the background, the bars, the
// digits' cells) and glyph outlines (the digits), each in one colour, in
// device space (points for files, pixels for the read-back), y downwards.
// Every corner lies where cairo put it (on its 1/256 grid), every glyph at
// the position cairo gave it, so that files look as they always have.
#include <span>
#include <vector>

#include "formats/vector/GlyphOutlines.h"
#include "formats/vector/VectorSymbol.h"
#include "symbol/SymbolDescription.h"

struct DevicePoint {
  double x = 0, y = 0;
};

struct Quad {
  DevicePoint corner[4];  // in drawing order
  // Whether its sides run along the axes: a rectangle from corner 0 to corner 2.
  bool Upright() const {
    return (corner[0].y == corner[1].y && corner[1].x == corner[2].x && corner[2].y == corner[3].y &&
            corner[3].x == corner[0].x) ||
           (corner[0].x == corner[1].x && corner[1].y == corner[2].y && corner[2].x == corner[3].x &&
            corner[3].y == corner[0].y);
  }
};

struct PlacedGlyph {
  const GlyphOutline* outline;
  DevicePoint origin;
};

// What a format does with the shapes, in the order they are painted.
class VectorCanvas {
 public:
  virtual ~VectorCanvas() = default;
  virtual void FillQuads(const PaintColour& colour, std::span<const Quad> quads) = 0;
  // glyphs' outlines belong to a set the caller holds until the canvas is done with them.
  virtual void FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) = 0;
};

// Where a symbol goes: its page's top left corner at (x, y) device units,
// scale device units to a point; the patch a turn paints (normally the
// symbol's page, in device units).
struct Placement {
  double x = 0, y = 0, scale = 1;
  Quad patch;
};

// The glyph sets the drawing used, for the canvas to keep while it needs them.
using HeldGlyphs = std::vector<std::shared_ptr<const GlyphSet>>;

// Draws d onto canvas. Raises EFontError when d's font cannot be used.
void DrawSymbol(VectorCanvas& canvas, const SymbolDescription& d, const VectorStyle& style, const Placement& where,
                HeldGlyphs& held);

// The patch of a symbol's page placed at (x, y), size in device units.
Quad PagePatch(double x, double y, double width, double height);
