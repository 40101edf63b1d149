#pragma once
// Where libpng writes a PNG file: a byte vector grown as it comes, with an
// out-of-memory failure turned into libpng's own error (no C++ exception may
// cross libpng).
#include <png.h>

#include <cstdint>
#include <new>
#include <vector>

namespace cli {

struct PngSink {
  std::vector<std::uint8_t>* bytes;
  bool failed;
};

inline void WriteToPngSink(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    sink->failed = true;
    png_error(png, "out of memory");
  }
}

inline void FlushPngSink(png_structp) {}

// Hands libpng the sink to write to.
inline void WriteInto(png_structp png, PngSink& sink) { png_set_write_fn(png, &sink, WriteToPngSink, FlushPngSink); }

}  // namespace cli
