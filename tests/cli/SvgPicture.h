// SPDX-License-Identifier: Apache-2.0
#pragma once
// An SVG file as the vector writer writes it, read back as figures: the page
// in points, each filled shape's colour and polygons, and where each visible
// glyph is placed (its origin: the left end of its baseline), in the order
// drawn.
#include <filesystem>
#include <string>
#include <vector>

struct SvgPoint {
  double x = 0, y = 0;
};

struct SvgBounds {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct SvgShape {
  std::string fill;                             // as written, e.g. "rgb(0%,0%,0%)"
  std::vector<std::vector<SvgPoint>> polygons;  // one per closed subpath (rectangles have 4 points)
};

struct SvgGlyph {
  std::string glyph;  // the glyph's id: the same id is the same glyph of the same font and size
  double x = 0, y = 0;
};

struct SvgPicture {
  double width = 0, height = 0;  // points
  std::vector<SvgShape> shapes;  // <path> and <rect> elements with a fill, in order
  std::vector<SvgGlyph> glyphs;  // blank ones (spaces) left out
};

// Empty (width 0) when the file cannot be read or has no page size.
SvgPicture ReadSvg(const std::filesystem::path& file);

SvgBounds BoundsOf(const std::vector<SvgPoint>& polygon);

inline constexpr const char* kSvgBlack = "rgb(0%,0%,0%)";
inline constexpr const char* kSvgWhite = "rgb(100%,100%,100%)";
