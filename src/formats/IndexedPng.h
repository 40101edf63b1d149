// SPDX-License-Identifier: Apache-2.0
#pragma once
// A PNG file of one byte a pixel (grey levels or palette indices) written
// with libdeflate. A drawn barcode's rows mostly repeat the row above, so
// they are filtered as the encoder already knows them (Up: all zeros) and
// deflated whole, in one call, by a compressor each thread keeps: faster
// than libpng and zlib row by row for the same pixels, and smaller.
#include <cstdint>
#include <span>
#include <vector>

namespace formats {

struct IndexedImage {
  int width = 0, height = 0;
  std::span<const std::uint8_t> pixels;  // rows from the top, width bytes each
  // Empty: grey levels; else the palette's colours as red, green, blue.
  std::span<const std::uint8_t> paletteRgb;
};

// The file's bytes, with a pHYs chunk of pixelsPerMetre both ways. Raises
// std::bad_alloc when memory runs out.
std::vector<std::uint8_t> WriteIndexedPng(const IndexedImage& image, int pixelsPerMetre);

}  // namespace formats
