// SPDX-License-Identifier: Apache-2.0
// PNG files through libpng's simplified reader, uncompressed BMP files by hand.
#include "PictureFiles.h"

#include <png.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quillorin_python {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

quillorin::Pixels RgbaPixels(std::size_t width, std::size_t height) {
  if (width == 0 || height == 0) throw PictureError("a picture with no pixels");
  if (width > kMaxPictureBytes / 4 / height)
    throw PictureError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, larger than 512 MiB");
  quillorin::Pixels pixels;
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  pixels.layout = quillorin::PixelLayout::Rgba;
  pixels.stride = width * 4;
  pixels.data.resize(pixels.stride * height);
  return pixels;
}

quillorin::Pixels DecodePng(std::string_view file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // png_image_free is safe on an image already freed or never begun.
  const std::unique_ptr<png_image, void (*)(png_imagep)> freed(&image, png_image_free);
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    throw PictureError(std::string("not a PNG file libpng reads: ") + image.message);
  image.format = PNG_FORMAT_RGBA;
  quillorin::Pixels pixels = RgbaPixels(image.width, image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data.data(), static_cast<png_int_32>(pixels.stride), nullptr))
    throw PictureError(std::string("a PNG file libpng cannot read: ") + image.message);
  return pixels;
}

std::uint32_t Le(std::string_view file, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes; i-- > 0;) value = value << 8 | static_cast<unsigned char>(file[at + i]);
  return value;
}

quillorin::Pixels DecodeBmp(std::string_view file) {
  constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
  if (file.size() < kFileHeader + kInfoHeader) throw PictureError("a BMP file cut short in its header");
  const std::size_t offset = Le(file, 10, 4), headerSize = Le(file, 14, 4);
  const auto width = static_cast<std::int32_t>(Le(file, 18, 4)), height = static_cast<std::int32_t>(Le(file, 22, 4));
  const std::uint32_t bits = Le(file, 28, 2), compression = Le(file, 30, 4);
  std::uint32_t colours = Le(file, 46, 4);
  if (headerSize < kInfoHeader) throw PictureError("a BMP file with an OS/2 header");
  if (compression != 0 || (bits != 8 && bits != 24 && bits != 32))
    throw PictureError("a BMP file of " + std::to_string(bits) + " bits a pixel, compression " +
                       std::to_string(compression) + ": only uncompressed 8, 24 or 32 bits are read");
  if (width <= 0 || height == 0 || height == INT32_MIN) throw PictureError("a BMP file with no pixels");
  const bool topDown = height < 0;
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(topDown ? -height : height);
  quillorin::Pixels pixels = RgbaPixels(w, h);
  const std::size_t rowBytes = (w * bits + 31) / 32 * 4;
  if (offset > file.size() || rowBytes > (file.size() - offset) / h) throw PictureError("a BMP file cut short");
  const std::size_t palette = kFileHeader + headerSize;
  if (bits == 8) {
    if (colours == 0 || colours > 256) colours = 256;
    if (palette > offset || colours > (offset - palette) / 4)
      throw PictureError("a BMP file whose palette is cut short");
  }
  for (std::size_t y = 0; y < h; ++y) {
    const char* row = file.data() + offset + (topDown ? y : h - 1 - y) * rowBytes;
    std::uint8_t* out = pixels.data.data() + y * pixels.stride;
    for (std::size_t x = 0; x < w; ++x, out += 4) {
      const char* bgr = row + x * (bits / 8);
      if (bits == 8) {
        const auto index = static_cast<unsigned char>(row[x]);
        if (index >= colours) throw PictureError("a BMP file with a pixel outside its palette");
        bgr = file.data() + palette + std::size_t{index} * 4;
      }
      out[0] = static_cast<std::uint8_t>(bgr[2]);
      out[1] = static_cast<std::uint8_t>(bgr[1]);
      out[2] = static_cast<std::uint8_t>(bgr[0]);
      out[3] = 255;
    }
  }
  return pixels;
}

}  // namespace

quillorin::Pixels DecodePicture(std::string_view file) {
  if (file.starts_with(kPngSignature)) return DecodePng(file);
  if (file.starts_with("BM")) return DecodeBmp(file);
  throw PictureError("neither a PNG nor a BMP file");
}

}  // namespace quillorin_python
