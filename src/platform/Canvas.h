// SPDX-License-Identifier: Apache-2.0
#pragma once
// TCanvas: the drawing surface of a TBitmap, with a pen for lines, a brush for
// filled areas and a font for text. Drawing is clipped to the picture and
// works in either pixel format.
#include <string>

#include "platform/Color.h"

class TBitmap;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom are exclusive
};
constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

struct TSize {
  int cx = 0, cy = 0;
};

struct TPen {
  TColor Color = clBlack;  // one pixel wide, solid
};

// bsClear: TextOut leaves the cell as it is, the glyphs blending with what lies beneath.
enum TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TFont {
  std::string Name = "Arial";  // resolved through fontconfig
  TColor Color = clBlack;
  // Points at 96 pixels per inch: the em height is round(Size * 96 / 72) pixels.
  int Size = 8;
  // When not 0, the em height is |Height| pixels and Size is not used.
  int Height = 0;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
  }
  // A one-pixel line from the pen position to (x, y), the end point not drawn;
  // the pen position becomes (x, y).
  void LineTo(int x, int y);
  // Fills the rectangle with the brush colour.
  void FillRect(const TRect& rect);
  // Draws the text in the font colour with the top-left corner of its cell at
  // (x, y); the cell (the glyphs' advances wide, ascent plus descent high) is
  // first filled with the brush colour (unless the brush is bsClear). Bytes
  // are Latin-1 characters.
  // Raises EFontError if the font cannot be found or the size cannot be drawn.
  void TextOut(int x, int y, const std::string& text);
  // The size of the cell TextOut would fill.
  TSize TextExtent(const std::string& text);
  // The font's ascent: from the top of a text's cell down to its baseline.
  int TextAscent();

 private:
  TBitmap& bitmap_;
  int penX_ = 0, penY_ = 0;
};
