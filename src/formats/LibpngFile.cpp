// SPDX-License-Identifier: Apache-2.0
// The libpng writer: its memory kept per thread, its output grown in a
// byte vector, its errors (by longjmp) turned into exceptions.
#include "formats/LibpngFile.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdlib>
#include <new>

#include "platform/SysUtils.h"

namespace formats {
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

// Where libpng writes: a byte vector grown as it comes, with an
// out-of-memory failure turned into libpng's own error (no C++ exception may
// cross libpng).
struct PngSink {
  std::vector<std::uint8_t>* bytes;
  bool failed;
};

void WriteToPngSink(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    sink->failed = true;
    png_error(png, "out of memory");
  }
}

void FlushPngSink(png_structp) {}

// Hands libpng the sink to write to.
void WriteInto(png_structp png, PngSink& sink) { png_set_write_fn(png, &sink, WriteToPngSink, FlushPngSink); }

// Only trivially destructible locals live here: libpng leaves by longjmp.
bool Write(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, int width, int height, LibpngRows rows,
           int pixelsPerMetre, PngSink& sink) {
  png_structp png =
      png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, PoolMalloc, PoolFree);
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               rows == LibpngRows::Bgr ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, static_cast<png_uint_32>(pixelsPerMetre), static_cast<png_uint_32>(pixelsPerMetre),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  if (rows == LibpngRows::Bgr) png_set_bgr(png);
  for (int y = 0; y < height; ++y) png_write_row(png, firstRow + y * rowStride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> WriteLibpngFile(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, int width, int height,
                                          LibpngRows rows, int pixelsPerMetre) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4096);
  PngSink sink{&bytes, false};
  if (!Write(firstRow, rowStride, width, height, rows, pixelsPerMetre, sink)) {
    if (sink.failed) throw std::bad_alloc();
    throw Exception("Cannot encode the picture as PNG");
  }
  return bytes;
}

}  // namespace formats
