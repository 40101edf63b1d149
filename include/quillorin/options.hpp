// SPDX-License-Identifier: Apache-2.0
// How a symbol is drawn: the file formats and the drawing options, one for
// each of quillorin-cli's drawing options, with the same defaults (all left
// as they are: the window's own picture).
#ifndef QUILLORIN_OPTIONS_HPP
#define QUILLORIN_OPTIONS_HPP

#include <quillorin/export.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillorin {

enum class Format { Bmp, Png, Svg, Pdf, Eps };

// ".bmp", ".png", ".svg", ".pdf", ".eps".
QUILLORIN_API const char* ExtensionOf(Format format);
// The format a file name's extension names (any case), or nothing.
QUILLORIN_API std::optional<Format> FormatOfFileName(std::string_view fileName);

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0;
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// Each field is checked where it is used; a value out of range, or two that
// do not go together, throws OptionError naming the field.
struct DrawOptions {
  Color bars = kBlack;                 // --bar-color
  std::optional<int> fontSize{};       // --font-size, points (10 when unset); not with gs1
  int angle = 0;                       // --angle, degrees, -32768..32767
  Color fill = kBlack;                 // --fill-color: around a symbol turned by other than quarter turns
  bool invert = false;                 // --invert
  bool isbnText = false;               // --isbn-text: the ISBN/ISSN caption above the symbol; not with noText
  std::optional<int> module{};         // --module, pixels per module, 1..64 (2 when unset); not with xDimension
  std::optional<double> dpi{};         // --dpi, 0 < dpi <= 10000 (96 when unset): pixels' size, a vector's X
  std::optional<double> xDimension{};  // --x-dim, millimetres, 0 < x <= 1000: the module's width wanted
  bool quietZones = false;             // --quiet-zones: 11 modules left, 7 right
  std::optional<double> barHeight{};   // --height, the data bars in millimetres, 0 < h <= 1000
  bool gs1 = false;                    // --gs1: GS1 quiet zones, nominal height, guards, OCR-B digits
  bool noText = false;                 // --no-text
  Color background = kWhite;           // --background
  bool transparent = false;            // --background none: PNG, SVG and PDF only
};

}  // namespace quillorin

#endif  // QUILLORIN_OPTIONS_HPP
