// The PNG encoder (libpng) and the choice between the two picture formats.
#include "Picture.h"

#include <png.h>

#include <array>
#include <cassert>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Bitmap.h"
#include "BmpFile.h"
#include "IndexedPng.h"
#include "PngSink.h"
#include "SysUtils.h"

namespace cli {
namespace {

// libpng and zlib ask for the same few blocks for every picture; keeping the
// freed ones for this thread's next picture spares the page faults of
// fresh memory. Each block carries its size in front of it.
class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() {
    for (std::size_t i = 0; i < count_; ++i) std::free(blocks_[i]);
  }

  void* Take(std::size_t size) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (SizeOf(blocks_[i]) == size) {
        void* block = blocks_[i];
        blocks_[i] = blocks_[--count_];
        return static_cast<std::max_align_t*>(block) + 1;
      }
    }
    auto* block = static_cast<std::max_align_t*>(std::malloc(sizeof(std::max_align_t) + size));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + 1;
  }

  void Give(void* data) {
    if (!data) return;
    void* block = static_cast<std::max_align_t*>(data) - 1;
    if (count_ == blocks_.size() || SizeOf(block) > kMaxKept) {
      std::free(block);
      return;
    }
    blocks_[count_++] = block;
  }

 private:
  static std::size_t SizeOf(void* block) { return *static_cast<std::size_t*>(block); }
  static constexpr std::size_t kMaxKept = std::size_t{1} << 20;  // a huge picture's rows are not kept
  std::array<void*, 16> blocks_{};
  std::size_t count_ = 0;
};

BlockPool& ThreadPool() {
  thread_local BlockPool pool;
  return pool;
}

png_voidp PoolMalloc(png_structp, png_alloc_size_t size) { return ThreadPool().Take(size); }
void PoolFree(png_structp, png_voidp data) { ThreadPool().Give(data); }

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

// Pictures of more colours: 8-bit RGB with libpng's defaults. Only trivially
// destructible locals live here: libpng leaves by longjmp.
bool WriteRgbPng(const TBitmap& picture, PngSink& sink, int pixelsPerMetre) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, PoolMalloc,
                                              PoolFree);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  WriteInto(png, sink);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, static_cast<png_uint_32>(pixelsPerMetre), static_cast<png_uint_32>(pixelsPerMetre),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);  // the picture's rows are blue, green, red
  for (int y = 0; y < picture.Height(); ++y) png_write_row(png, picture.ScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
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
         indexed.grey ? std::span<const std::uint8_t>()
                      : std::span<const std::uint8_t>(indexed.paletteRgb).first(3 * static_cast<std::size_t>(indexed.colours))},
        pixelsPerMetre);
    if (indexed.pixels.capacity() > kKeptIndexBytes) std::vector<std::uint8_t>().swap(indexed.pixels);
    return bytes;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4096);
  PngSink sink{&bytes, false};
  if (!WriteRgbPng(picture, sink, pixelsPerMetre)) {
    if (sink.failed) throw std::bad_alloc();
    throw Exception("Cannot encode the picture as PNG");
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format, int pixelsPerMetre) {
  return format == PictureFormat::Png ? EncodePng(picture, pixelsPerMetre) : EncodeBmp(picture, pixelsPerMetre);
}

}  // namespace cli
