// SPDX-License-Identifier: Apache-2.0
// PNG files: one byte a pixel when that loses nothing, else libpng; and the choice between the picture formats.
#include "formats/PictureEncoders.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "formats/IndexedPng.h"
#include "formats/LibpngFile.h"
#include "platform/Bitmap.h"
#include "platform/BmpFile.h"

namespace formats {
namespace {

// The picture as one byte a pixel when that loses nothing: grey levels when
// every pixel is grey, else indices into a palette of at most 256 colours. A
// drawn barcode has the bar colour, white, the blends of the digits' edges
// and at most the fill colour, so this is the common case.
struct Indexed {
  bool grey = false;
  int colours = 0;
  std::array<std::uint8_t, 3 * 256> paletteRgb{};
  std::vector<std::uint8_t> pixels;  // rows from the top, Width() bytes each
};

// Grey levels when every pixel is grey; false at the first one that is not.
bool GreyPicture(const TBitmap& picture, Indexed& out) {
  const int w = picture.Width(), h = picture.Height();
  const auto rowBytes = static_cast<std::size_t>(w) * 3;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::uint8_t* to = out.pixels.data();
  for (int y = 0; y < h; ++y, to += w) {
    const std::uint8_t* p = picture.ScanLine(y);
    if (y > 0 && std::memcmp(p, picture.ScanLine(y - 1), rowBytes) == 0) {  // most rows repeat the one above
      std::memcpy(to, to - w, static_cast<std::size_t>(w));
      continue;
    }
    bool grey = true;
    for (int x = 0; x < w; ++x, p += 3) {
      grey &= p[0] == p[1] && p[1] == p[2];
      to[x] = p[0];
    }
    if (!grey) return false;
  }
  out.grey = true;
  return true;
}

// Palette indices; false if the picture has more than 256 colours.
bool PalettePicture(const TBitmap& picture, Indexed& out) {
  // Open addressing on the 24-bit colour; 1024 slots keep it sparse.
  constexpr std::uint32_t kSlots = 1024, kEmpty = 0xFFFFFFFF;
  std::array<std::uint32_t, kSlots> keys;
  std::array<std::uint8_t, kSlots> values;
  keys.fill(kEmpty);
  const int w = picture.Width(), h = picture.Height();
  const auto rowBytes = static_cast<std::size_t>(w) * 3;
  out.grey = false;
  out.colours = 0;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::uint8_t* to = out.pixels.data();
  std::uint32_t lastKey = kEmpty;
  std::uint8_t lastValue = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = picture.ScanLine(y);
    if (y > 0 && std::memcmp(p, picture.ScanLine(y - 1), rowBytes) == 0) {
      std::memcpy(to, to - w, static_cast<std::size_t>(w));
      to += w;
      continue;
    }
    for (int x = 0; x < w; ++x, p += 3) {
      const std::uint32_t key = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
      if (key != lastKey) {
        std::uint32_t slot = (key * 2654435761u) >> 22;
        while (keys[slot] != key && keys[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
        if (keys[slot] == kEmpty) {
          if (out.colours == 256) return false;
          keys[slot] = key;
          values[slot] = static_cast<std::uint8_t>(out.colours);
          std::uint8_t* rgb = &out.paletteRgb[3 * static_cast<std::size_t>(out.colours++)];
          rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
        }
        lastKey = key;
        lastValue = values[slot];
      }
      *to++ = lastValue;
    }
  }
  return true;
}

// A turned picture at a large font size still fits; a huge one is not kept.
constexpr std::size_t kKeptIndexBytes = std::size_t{1} << 20;

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& picture, int pixelsPerMetre) {
  assert(picture.PixelFormat() == pf24bit);
  if (picture.Empty()) return {};
  thread_local Indexed indexed;  // its pixel buffer serves every picture of this thread
  if (GreyPicture(picture, indexed) || PalettePicture(picture, indexed)) {
    std::vector<std::uint8_t> bytes = WriteIndexedPng(
        {picture.Width(), picture.Height(), indexed.pixels,
         indexed.grey
             ? std::span<const std::uint8_t>()
             : std::span<const std::uint8_t>(indexed.paletteRgb).first(3 * static_cast<std::size_t>(indexed.colours))},
        pixelsPerMetre);
    if (indexed.pixels.capacity() > kKeptIndexBytes) std::vector<std::uint8_t>().swap(indexed.pixels);
    return bytes;
  }
  // Pictures of more colours: 8-bit RGB.
  const std::ptrdiff_t stride = picture.Height() > 1 ? picture.ScanLine(1) - picture.ScanLine(0) : 0;
  return WriteLibpngFile(picture.ScanLine(0), stride, picture.Width(), picture.Height(), LibpngRows::Bgr,
                         pixelsPerMetre);
}

std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format, int pixelsPerMetre) {
  return format == PictureFormat::Png ? EncodePng(picture, pixelsPerMetre) : EncodeBmp(picture, pixelsPerMetre);
}

}  // namespace formats
