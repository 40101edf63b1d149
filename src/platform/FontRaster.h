// SPDX-License-Identifier: Apache-2.0
#pragma once
// Fonts for TCanvas::TextOut: fontconfig resolves a family name to a face
// ("Arial" to a metric-compatible one), FreeType rasterises it. Each face is
// opened once per process and each glyph rendered once per size; later
// lookups touch no file. Safe to use from several threads.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Glyph {
  int left = 0;                        // from the pen position to the first column of the coverage
  int top = 0;                         // from the baseline up to the first row of the coverage
  int width = 0;                       // coverage columns
  int rows = 0;                        // coverage rows
  int advance = 0;                     // whole pixels to the next pen position
  std::vector<std::uint8_t> coverage;  // rows x width, 0 = background, 255 = ink
};

class SizedFont {
 public:
  virtual ~SizedFont() = default;
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  // The glyph of a Latin-1 character; the reference stays valid while the font lives.
  virtual const Glyph& GlyphFor(unsigned char ch) const = 0;

 protected:
  int ascent_ = 0;
  int descent_ = 0;
};

// The em heights that can be drawn: below one pixel nothing shows, and above
// the top one glyph alone would take megabytes. TCanvas refuses other sizes.
constexpr int kMinFontPixels = 1;
constexpr int kMaxFontPixels = 1024;

// The em height in pixels for a size in points at 96 pixels per inch.
int FontPixelsForPoints(int points);

// The face a family resolves to, as drawing uses it: its file, the family
// fontconfig actually matched (which may not be the one asked for), and the
// cell's ascent and descent per em. Raises EFontError naming the family if no
// usable face is found.
struct FontFaceInfo {
  std::string file;
  int index = 0;
  std::string family;
  double ascent = 0, descent = 0;
};
FontFaceInfo FindFontFace(const std::string& family);

// The font of the family at the em height, which must be within the range
// above (out of range is a caller error, asserted). Raises EFontError naming
// the family if no usable face is found.
std::shared_ptr<const SizedFont> GetSizedFont(const std::string& family, int pixels);
