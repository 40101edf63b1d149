// SPDX-License-Identifier: Apache-2.0
#pragma once
// PNG files written by libpng with its defaults (every filter tried, zlib
// level 6): the pictures that do not fit one byte a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

enum class LibpngRows {
  Bgr,   // 24-bit rows of blue, green, red, written as RGB
  Rgba,  // 32-bit rows of red, green, blue, alpha
};

// The file of width x height pixels whose row y starts at firstRow + y *
// rowStride, with a pHYs chunk of pixelsPerMetre both ways. Raises
// std::bad_alloc when memory runs out, Exception when libpng fails.
std::vector<std::uint8_t> WriteLibpngFile(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, int width, int height,
                                          LibpngRows rows, int pixelsPerMetre);

}  // namespace formats
