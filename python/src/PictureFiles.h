// SPDX-License-Identifier: Apache-2.0
// The pixels of a PNG or BMP file held in memory, for the reader.
#pragma once

#include <cstddef>
#include <quillorin/pixels.hpp>
#include <stdexcept>
#include <string_view>

namespace quillorin_python {

// A file that is no picture this reads: says what it is instead.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most pixel bytes a picture may decode to, as the library draws at most.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{512} << 20;

// RGBA pixels of a PNG file (any kind libpng reads) or an uncompressed BMP
// file of 8 (palette), 24 or 32 bits a pixel. Throws PictureError.
quillorin::Pixels DecodePicture(std::string_view file);

}  // namespace quillorin_python
