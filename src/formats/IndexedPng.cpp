// SPDX-License-Identifier: Apache-2.0
// The one-byte-a-pixel PNG writer: the chunks, the Up filter and libdeflate.
#include "formats/IndexedPng.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/SysUtils.h"

namespace formats {
namespace {

// An IDAT chunk stays far below the format's 2^31 limit.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// libdeflate's fastest level: smaller files than zlib's level 6 made of the
// same rows, in a fraction of the time.
constexpr int kLevel = 1;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The zlib stream of in, into out (resized to fit), by a compressor each
// thread keeps rather than sets up anew for every picture.
void Compress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
  thread_local const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) throw std::bad_alloc();
  out.resize(libdeflate_zlib_compress_bound(compressor.get(), in.size()));
  const std::size_t written = libdeflate_zlib_compress(compressor.get(), in.data(), in.size(), out.data(), out.size());
  if (written == 0) throw Exception("Cannot encode the picture as PNG");  // the bound was not enough: never
  out.resize(written);
}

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
  std::uint32_t crc = libdeflate_crc32(0, typeBytes, 4);
  if (!data.empty()) crc = libdeflate_crc32(crc, data.data(), data.size());  // a null pointer would restart it
  PutBigEndian(out, crc);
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
  thread_local std::vector<std::uint8_t> filtered, compressed;
  const bool grey = image.paletteRgb.empty();
  FilterRows(image, filtered);
  Compress(filtered, compressed);

  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  out.reserve(64 + image.paletteRgb.size() + compressed.size() + 12 * (compressed.size() / kMaxChunk + 1));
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
  for (std::size_t at = 0; at < compressed.size(); at += kMaxChunk)  // zlib's header at least
    PutChunk(out, "IDAT", std::span(compressed).subspan(at, std::min(kMaxChunk, compressed.size() - at)));
  PutChunk(out, "IEND", {});
  Trim(filtered);
  Trim(compressed);
  return out;
}

}  // namespace formats
