// The one-byte-a-pixel PNG writer: the chunks, the Up filter and zlib.
#include "IndexedPng.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "SysUtils.h"

namespace cli {
namespace {

// zlib counts in 32-bit units; bigger pictures go through in steps, and an
// IDAT chunk stays far below the format's 2^31 limit.
constexpr std::size_t kStep = std::size_t{1} << 30;

// Grey pictures compress well at zlib's fast level; palette ones take one
// more, so that no file comes out larger than the 24-bit defaults made it.
constexpr int kGreyLevel = 3, kPaletteLevel = 4;

// One compressor per thread, reset for every picture rather than set up anew.
class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&stream_, kGreyLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The zlib stream of in, into out (resized to fit).
  void Compress(std::span<const std::uint8_t> in, int level, std::vector<std::uint8_t>& out) {
    if (deflateReset(&stream_) != Z_OK) throw Exception("Cannot encode the picture as PNG");
    if (level != level_) {
      if (deflateParams(&stream_, level, Z_DEFAULT_STRATEGY) != Z_OK) throw Exception("Cannot encode the picture as PNG");
      level_ = level;
    }
    out.resize(std::max<std::size_t>(deflateBound(&stream_, static_cast<uLong>(std::min(in.size(), kStep))), 64));
    std::size_t read = 0, written = 0;
    for (;;) {
      if (written == out.size()) out.resize(out.size() * 2);
      const std::size_t inStep = std::min(in.size() - read, kStep), outStep = std::min(out.size() - written, kStep);
      stream_.next_in = const_cast<Bytef*>(in.data() + read);  // zlib's API is not const
      stream_.avail_in = static_cast<uInt>(inStep);
      stream_.next_out = out.data() + written;
      stream_.avail_out = static_cast<uInt>(outStep);
      const int rc = deflate(&stream_, read + inStep == in.size() ? Z_FINISH : Z_NO_FLUSH);
      read += inStep - stream_.avail_in;
      written += outStep - stream_.avail_out;
      if (rc == Z_STREAM_END) break;
      if (rc != Z_OK && rc != Z_BUF_ERROR) throw Exception("Cannot encode the picture as PNG");
    }
    out.resize(written);
  }

 private:
  z_stream stream_{};
  int level_ = kGreyLevel;
};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  out.insert(out.end(), b, b + 4);
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const auto* typeBytes = reinterpret_cast<const std::uint8_t*>(type);
  out.insert(out.end(), typeBytes, typeBytes + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, typeBytes, 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));  // no data: a null pointer would restart the CRC
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Each row behind its filter byte: None for the first, Up for the rest,
// which is all zeros for a row that repeats the one above.
void FilterRows(const IndexedImage& image, std::vector<std::uint8_t>& out) {
  const auto w = static_cast<std::size_t>(image.width);
  out.resize((w + 1) * static_cast<std::size_t>(image.height));
  std::uint8_t* to = out.data();
  const std::uint8_t* above = nullptr;
  for (int y = 0; y < image.height; ++y, to += w + 1) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * w;
    if (!above) {
      to[0] = 0;
      std::memcpy(to + 1, row, w);
    } else if (std::memcmp(row, above, w) == 0) {
      to[0] = 2;
      std::memset(to + 1, 0, w);
    } else {
      to[0] = 2;
      for (std::size_t x = 0; x < w; ++x) to[1 + x] = static_cast<std::uint8_t>(row[x] - above[x]);
    }
    above = row;
  }
}

// A huge picture's buffers are not kept for the thread's next one.
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

void Trim(std::vector<std::uint8_t>& buffer) {
  if (buffer.capacity() > kKeptBytes) std::vector<std::uint8_t>().swap(buffer);
}

}  // namespace

std::vector<std::uint8_t> WriteIndexedPng(const IndexedImage& image, int pixelsPerMetre) {
  thread_local Deflater deflater;
  thread_local std::vector<std::uint8_t> filtered, compressed;
  const bool grey = image.paletteRgb.empty();
  FilterRows(image, filtered);
  deflater.Compress(filtered, grey ? kGreyLevel : kPaletteLevel, compressed);

  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  out.reserve(64 + image.paletteRgb.size() + compressed.size() + 12 * (compressed.size() / kStep + 1));
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  // 8 bits, grey or palette, deflate, adaptive filters, no interlacing.
  header.insert(header.end(), {8, static_cast<std::uint8_t>(grey ? 0 : 3), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  if (!grey) PutChunk(out, "PLTE", image.paletteRgb);
  std::vector<std::uint8_t> physical;
  PutBigEndian(physical, static_cast<std::uint32_t>(pixelsPerMetre));
  PutBigEndian(physical, static_cast<std::uint32_t>(pixelsPerMetre));
  physical.push_back(1);  // per metre
  PutChunk(out, "pHYs", physical);
  for (std::size_t at = 0; at < compressed.size(); at += kStep)  // zlib's header at least
    PutChunk(out, "IDAT", std::span(compressed).subspan(at, std::min(kStep, compressed.size() - at)));
  PutChunk(out, "IEND", {});
  Trim(filtered);
  Trim(compressed);
  return out;
}

}  // namespace cli
