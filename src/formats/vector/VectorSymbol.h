// SPDX-License-Identifier: Apache-2.0
#pragma once
// A symbol description drawn as vector graphics: as an SVG, PDF or EPS file
// whose page is the symbol's physical size, or as pixels at a resolution (to
// read a vector file back as a scanner would).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "symbol/SymbolDescription.h"

enum class VectorFormat { Svg, Pdf, Eps };

// How an area is painted. RGB for every format; in PDF and EPS also process
// inks (DeviceCMYK) or one named spot ink at full tint (a Separation colour
// space, its CMYK stand-in for proofs). rgb is what SVG and the read-back
// show of any of them.
struct PaintColour {
  enum class Space : std::uint8_t { Rgb, Cmyk, Spot };
  Space space = Space::Rgb;
  TColor rgb = clBlack;
  Cmyk cmyk;         // Cmyk, and the stand-in of Spot
  std::string spot;  // Spot: the ink's name, printable ASCII
  PaintColour() = default;
  PaintColour(TColor colour) : rgb(colour) {}  // NOLINT: a plain colour is an RGB paint
  bool operator==(const PaintColour&) const = default;
};

struct VectorStyle {
  double moduleMillimetres = 25.4 * 2 / 96;  // the X-dimension
  double barReductionMillimetres = 0;        // every bar this much narrower, each edge in by half
  double angle = 0;                          // degrees clockwise; quarter turns are exact
  PaintColour ink = clBlack;
  PaintColour background = clWhite;
  bool transparent = false;    // no background at all
  PaintColour fill = clBlack;  // the page around a symbol turned by other than a quarter turn
  bool invert = false;         // every RGB colour replaced by its complement
};

// The file's bytes. Bars are rectangles on module boundaries, the digits are
// the outlines of the description's font filled as paths (no font in any
// file). Raises EFontError when the font cannot be found, EConvertError for
// a colour the format cannot hold (CMYK or spot ink in SVG).
std::vector<std::uint8_t> WriteVectorSymbol(const SymbolDescription& description, const VectorStyle& style,
                                            VectorFormat format);

// The same drawing as pixels at dotsPerInch, on white where it is
// transparent, in the 24-bit format.
std::unique_ptr<TBitmap> RasteriseVectorSymbol(const SymbolDescription& description, const VectorStyle& style,
                                               double dotsPerInch);

// The page's size in points (1/72 inch) for the style's angle.
struct PageSize {
  double width = 0, height = 0;
};
PageSize VectorPageSize(const SymbolDescription& description, const VectorStyle& style);
