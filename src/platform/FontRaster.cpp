// SPDX-License-Identifier: Apache-2.0
// Font lookup through fontconfig and glyphs rasterised once by FreeType.
#include "platform/FontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <atomic>
#include <cassert>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "platform/FontLookup.h"
#include "platform/SysUtils.h"

namespace {

// One lock for everything FreeType and fontconfig touch: faces and sizes are
// not thread-safe, and rendering happens only the first time a glyph is seen.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// Process-wide and never released: faces stay open for the life of the
// process, which is what keeps drawing free of file access.
struct FontLibrary {
  FT_Library ft = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> facesByFile;
  std::map<std::pair<std::string, int>, std::shared_ptr<const SizedFont>> sized;
};

FontLibrary& Library() {
  static FontLibrary* lib = [] {
    auto* l = new FontLibrary;
    if (FT_Init_FreeType(&l->ft) != 0) l->ft = nullptr;
    return l;
  }();
  return *lib;
}

// The message as before; the reason names what to install. Liberation Sans
// is the face that stands in for Arial and "MS Sans Serif" with the same metrics.
EFontError NoFace(const std::string& family) {
  return EFontError("Cannot find a usable font for \"" + family + "\"", 0,
                    "no scalable font matches it; the package fonts-liberation2 provides Liberation Sans, "
                    "which stands in for it");
}

struct Match {
  std::string path, family;
  int index = 0;
};

// Caller holds Lock().
Match MatchFamily(const FontLibrary& lib, const std::string& family) {
  if (!lib.ft) throw NoFace(family);
  const std::optional<FontFile> found = FindFontFile(family);
  if (!found) throw NoFace(family);
  return Match{found->path, found->family, found->index};
}

// Caller holds Lock().
FT_Face FaceFor(FontLibrary& lib, const std::string& family) {
  const Match m = MatchFamily(lib, family);
  const std::string& path = m.path;
  const int index = m.index;

  auto key = std::make_pair(path, index);
  if (auto it = lib.facesByFile.find(key); it != lib.facesByFile.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(lib.ft, path.c_str(), index, &face) != 0) throw NoFace(family);
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    throw NoFace(family);
  }
  lib.facesByFile.emplace(key, face);
  return face;
}

// The cell follows the face's Windows metrics where it has them, as the
// metric-compatible faces are built to match them; nullptr where it has not.
const TT_OS2* WindowsMetrics(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0 && face->units_per_EM > 0) return os2;
  return nullptr;
}

class FtSizedFont final : public SizedFont {
 public:
  // Caller holds Lock().
  FtSizedFont(FT_Face face, int pixels, const std::string& family) : face_(face) {
    if (FT_New_Size(face_, &size_) != 0) throw NoFace(family);
    if (FT_Activate_Size(size_) != 0 || FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
      FT_Done_Size(size_);  // the destructor does not run for a constructor that throws
      throw NoFace(family);
    }
    if (const auto* os2 = WindowsMetrics(face_)) {
      const double scale = static_cast<double>(pixels) / face_->units_per_EM;
      ascent_ = static_cast<int>(std::lround(os2->usWinAscent * scale));
      descent_ = static_cast<int>(std::lround(os2->usWinDescent * scale));
    } else {
      ascent_ = static_cast<int>((size_->metrics.ascender + 32) >> 6);
      descent_ = static_cast<int>((-size_->metrics.descender + 32) >> 6);
    }
    for (auto& slot : glyphs_) slot.store(nullptr, std::memory_order_relaxed);
  }

  ~FtSizedFont() override {
    std::lock_guard<std::mutex> guard(Lock());
    if (size_) FT_Done_Size(size_);
  }

  const Glyph& GlyphFor(unsigned char ch) const override {
    if (const Glyph* g = glyphs_[ch].load(std::memory_order_acquire)) return *g;
    std::lock_guard<std::mutex> guard(Lock());
    if (const Glyph* g = glyphs_[ch].load(std::memory_order_acquire)) return *g;
    auto glyph = std::make_unique<Glyph>();
    if (FT_Activate_Size(size_) == 0 && FT_Load_Char(face_, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      const FT_GlyphSlot slot = face_->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      glyph->left = slot->bitmap_left;
      glyph->top = slot->bitmap_top;
      glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
        glyph->width = static_cast<int>(bm.width);
        glyph->rows = static_cast<int>(bm.rows);
        glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
        for (int r = 0; r < glyph->rows; ++r) {
          const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
          std::copy(src, src + glyph->width, glyph->coverage.begin() + static_cast<std::ptrdiff_t>(r) * glyph->width);
        }
      }
    }
    const Glyph* raw = glyph.get();
    owned_[ch] = std::move(glyph);
    glyphs_[ch].store(raw, std::memory_order_release);
    return *raw;
  }

 private:
  FT_Face face_;
  FT_Size size_ = nullptr;
  mutable std::array<std::atomic<const Glyph*>, 256> glyphs_;
  mutable std::array<std::unique_ptr<Glyph>, 256> owned_;
};

// Sized fonts kept in the cache; holders keep evicted ones alive.
constexpr std::size_t kMaxCachedSizes = 32;

}  // namespace

int FontPixelsForPoints(int points) { return static_cast<int>(std::lround(static_cast<double>(points) * 96.0 / 72.0)); }

FontFaceInfo FindFontFace(const std::string& family) {
  // Matching is slow and under the lock: each thread remembers its answers.
  thread_local std::map<std::string, FontFaceInfo> known;
  if (auto it = known.find(family); it != known.end()) return it->second;
  std::lock_guard<std::mutex> guard(Lock());
  FontLibrary& lib = Library();
  const Match m = MatchFamily(lib, family);
  const FT_Face face = FaceFor(lib, family);
  FontFaceInfo info{m.path, m.index, m.family, 0, 0};
  if (const auto* os2 = WindowsMetrics(face)) {
    info.ascent = static_cast<double>(os2->usWinAscent) / face->units_per_EM;
    info.descent = static_cast<double>(os2->usWinDescent) / face->units_per_EM;
  } else if (face->units_per_EM > 0) {
    info.ascent = static_cast<double>(face->ascender) / face->units_per_EM;
    info.descent = static_cast<double>(-face->descender) / face->units_per_EM;
  }
  known.emplace(family, info);
  return info;
}

std::shared_ptr<const SizedFont> GetSizedFont(const std::string& family, int pixels) {
  assert(pixels >= kMinFontPixels && pixels <= kMaxFontPixels);  // the canvas checks the size first

  // Drawing asks for the same font again and again: skip the lock then.
  thread_local std::string lastFamily;
  thread_local int lastPixels = 0;
  thread_local std::shared_ptr<const SizedFont> lastFont;
  if (lastFont && lastPixels == pixels && lastFamily == family) return lastFont;

  std::shared_ptr<const SizedFont> evicted;  // released after the lock
  std::shared_ptr<const SizedFont> font;
  {
    std::lock_guard<std::mutex> guard(Lock());
    FontLibrary& lib = Library();
    auto key = std::make_pair(family, pixels);
    if (auto it = lib.sized.find(key); it != lib.sized.end()) {
      font = it->second;
    } else {
      FT_Face face = FaceFor(lib, family);
      font = std::make_shared<FtSizedFont>(face, pixels, family);
      if (lib.sized.size() >= kMaxCachedSizes) {
        evicted = std::move(lib.sized.begin()->second);
        lib.sized.erase(lib.sized.begin());
      }
      lib.sized.emplace(key, font);
    }
  }
  lastFamily = family;
  lastPixels = pixels;
  lastFont = font;
  return font;
}
