// SPDX-License-Identifier: Apache-2.0
// A symbol drawn as pixels in memory, and pixels read back by a barcode
// reader as a scanner would read them.
#ifndef QUILLORIN_PIXELS_HPP
#define QUILLORIN_PIXELS_HPP

#include <quillorin/export.h>
#include <quillorin/options.hpp>
#include <quillorin/symbol.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillorin {

enum class PixelLayout {
  Grey,  // one byte a pixel, 0 black to 255 white
  Rgba,  // four bytes a pixel: red, green, blue, alpha (255 opaque)
};

// Rows from the top, each stride bytes apart (no padding: stride is width
// times the pixel's bytes), in data.
struct Pixels {
  int width = 0, height = 0;
  PixelLayout layout = PixelLayout::Rgba;
  std::size_t stride = 0;
  double dpi = 96;  // the resolution the BMP or PNG file records
  std::vector<std::uint8_t> data;
};

// The symbol's pixels, exactly as its BMP or PNG file holds them: at
// options.module pixels a module, or at options.xDimension rounded to whole
// pixels at options.dpi. Grey pixels are the luminance of the colours
// (0.299 R + 0.587 G + 0.114 B); a transparent background is white in Grey
// and alpha 0 in Rgba. Throws OptionError, FontError, and Error for a
// picture larger than the library draws (512 MiB of pixels).
QUILLORIN_API Pixels Draw(const Symbol& symbol, const DrawOptions& options = {},
                          PixelLayout layout = PixelLayout::Rgba);

// What a reader found in pixels.
struct Reading {
  SymbolType type = SymbolType::Ean13;  // Ean13, Ean8, UpcA or UpcE: ISBN and ISSN read as EAN-13
  std::string digits;                   // as the symbol carries them
  std::string addOn;                    // "" or the add-on's digits
  std::string Text() const { return addOn.empty() ? digits : digits + "+" + addOn; }
};

// Reads the pixels with a real barcode reader (zxing-cpp) on white paper,
// upright or turned by quarter turns: the retail symbol found, with its
// add-on, or nothing. Only a symbol whose check digit is right is read.
// Throws Error for pixels whose size, stride or data do not agree.
QUILLORIN_API std::optional<Reading> ReadPixels(const Pixels& pixels);

// Whether pixels read back as the symbol: its digits and add-on (an EAN-13
// with a leading 0 also as the UPC-A it is).
QUILLORIN_API bool ScansAs(const Pixels& pixels, const Symbol& symbol);

}  // namespace quillorin

#endif  // QUILLORIN_PIXELS_HPP
