// SPDX-License-Identifier: Apache-2.0
#pragma once
// One symbol of any type (EAN-13, EAN-8, UPC-A, UPC-E, ISBN, ISSN, an add-on) described once, in modules,
// for every renderer: its bars (guard extensions included), its text cells, its quiet zones and its size.
// x grows to the right from the picture's left edge, y downwards from its top.
#include <string>
#include <vector>

struct SymbolBar {
  double x = 0, top = 0, width = 0, height = 0;  // a run of dark modules
  bool guard = false;                            // a guard bar (longer than the data bars)
};

enum class TextAnchor {
  TopLeft,         // (x, y) is the top-left corner of the text's cell
  BaselineCentre,  // x is the middle of the text's advance, y its baseline
};

struct SymbolText {
  std::string text;
  double x = 0, y = 0;
  TextAnchor anchor = TextAnchor::TopLeft;
  bool opaque = false;  // the cell is filled with the background first
  double size = 1;      // the em as a share of the description's (UPC's outside digits are smaller)
};

struct SymbolDescription {
  double width = 0, height = 0;          // the whole picture
  double quietLeft = 0, quietRight = 0;  // blank before the first bar, after the last
  std::vector<SymbolBar> bars;           // left to right
  std::vector<SymbolText> texts;
  std::string fontFamily;
  double fontEm = 0;   // the em height
  int fontPoints = 0;  // where not 0: the point size that gives fontEm at two pixels per module
};

// How a symbol is laid out. The defaults are the window's picture: 7.5
// blank modules on the left, 2.5 on the right, the digits in three groups
// on opaque cells, the font at fontPoints.
struct SymbolStyle {
  double quietLeft = 7.5, quietRight = 2.5;
  double barTop = 1.5;
  double barHeight = 27.5;      // the data bars
  double guardExtension = 6.5;  // how much further down the guard bars reach
  double belowBars = 8.5;       // from the data bars' end to the bottom edge (three groups only)
  bool text = true;
  std::string fontFamily = "Arial";
  int fontPoints = 10;          // three groups: the em is fontPoints * 96 / 72 pixels at 2 per module
  double fontEm = 9;            // one digit per character: the em height in modules
  bool digitsOneByOne = false;  // false: the window's three groups; true: each digit centred under its
                                // seven modules, the leading one in the left quiet zone
  double addOnGap = 9;          // between the main symbol and an add-on
  double addOnQuietRight = 5;
};

// The window's layout for digits of FontSize points.
SymbolStyle WindowStyle(int FontSize);

// A GS1 layout: 11 and 7 quiet modules, data bars barHeight long, guards 5
// longer, digits one by one in the family given.
SymbolStyle Gs1Style(double barHeight, const std::string& fontFamily);

// Pattern: the module pattern (any text of "0" and "1"; up to 95 used);
// Code: the characters printed, as they are; AddOn: "", or the 2 or 5 digits
// of an add-on symbol drawn to the right, its digits above its bars. Raises
// EConvertError for an add-on character that is not a digit.
SymbolDescription DescribeSymbol(const std::string& Pattern, const std::string& Code, const SymbolStyle& style,
                                 const std::string& AddOn = "");

// Ends a description whose symbol's modules run from left to right: a 2- or
// 5-digit add-on when there is one (style.addOnGap after it, its bars from
// below its digits, or barTop without text, down to guardEnd, its digits
// above them, and its own right quiet zone instead of quietRight), then the
// quiet zones and the size, at least bottom high. Raises EConvertError for an
// add-on character that is not a digit.
void EndSymbol(SymbolDescription& d, const std::string& AddOn, double left, double right, double quietRight,
               double barTop, double guardEnd, double bottom, const SymbolStyle& style);

// Where a digit's baseline sits below the top of its glyph: digits reach
// about 0.8 em above the baseline in the faces used here.
constexpr double kDigitRise = 0.8;
