// SPDX-License-Identifier: Apache-2.0
#pragma once
// The outlines of a face's glyphs at one size and turn, unhinted, as FreeType
// gives them: read from the font once per face, size and turn for the
// process and shared by every file drawn after. Vector files fill these
// outlines as paths; no font goes into any file.
#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A point in 1/256 of a device unit (a point in files), y downwards, from
// the glyph's origin.
struct OutlinePoint {
  std::int32_t x = 0, y = 0;
};

struct GlyphOutline {
  enum class Op : std::uint8_t { Move, Line, Curve, Close };  // a curve takes three points
  std::vector<Op> ops;
  std::vector<OutlinePoint> points;
  long designAdvance = 0;  // the advance in font units, unscaled
  OutlinePoint low, high;  // the box around every point, when not empty
  // The same outline written out once, relative to the origin: SVG path data,
  // and PDF operators (m l c h), which the EPS prolog defines too.
  std::string svg, operators;
  bool Empty() const { return ops.empty(); }
};

// How a face is set for one size and turn: FreeType's character size in
// 26.6 and its transform in 16.16.
struct GlyphScale {
  long width = 0, height = 0;
  long xx = 0x10000, xy = 0, yx = 0, yy = 0x10000;
  auto operator<=>(const GlyphScale&) const = default;
};

class GlyphSet {
 public:
  // Raises EFontError naming family when the face cannot be opened or set.
  GlyphSet(const std::string& file, int index, const GlyphScale& scale, const std::string& family);
  ~GlyphSet();
  GlyphSet(const GlyphSet&) = delete;
  GlyphSet& operator=(const GlyphSet&) = delete;

  // The glyph of a character (the face's glyph 0 for one it lacks), loaded
  // the first time it is asked for; safe from several threads, and valid
  // while the set lives.
  const GlyphOutline& Outline(char32_t ch) const;
  // Font units to the em, for the advances.
  int UnitsPerEm() const { return unitsPerEm_; }

 private:
  const GlyphOutline& Load(char32_t ch) const;

  struct Face;
  std::unique_ptr<Face> face_;
  int unitsPerEm_ = 0;
  mutable std::mutex lock_;
  mutable std::array<std::atomic<const GlyphOutline*>, 256> latin1_{};
  mutable std::map<char32_t, std::unique_ptr<GlyphOutline>> loaded_;
};

// The set of a face file's face at a scale, made once for the process (a
// few dozen are kept; holders keep theirs). Raises as GlyphSet does.
std::shared_ptr<const GlyphSet> GlyphsFor(const std::string& file, int index, const GlyphScale& scale,
                                          const std::string& family);
