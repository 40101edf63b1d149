// SPDX-License-Identifier: Apache-2.0
// TBitmap: allocation, resizing, format conversion and copies of its pixel rows.
#include "platform/Bitmap.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "platform/Canvas.h"
#include "platform/PixelKernels.h"
#include "platform/SysUtils.h"

namespace {

std::unique_ptr<std::uint32_t[]> AllocateWhite(int width, int height, TPixelFormat format) {
  const std::size_t stride = TBitmap::StrideFor(width, format);
  const std::size_t words = stride / 4 * static_cast<std::size_t>(height);
  if (words == 0) return nullptr;
  std::unique_ptr<std::uint32_t[]> p(new std::uint32_t[words]);
  if (format == pfDevice) {
    // White with the unused fourth byte 0, in memory order B, G, R, 0.
    const std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0};
    std::uint32_t word;
    std::memcpy(&word, white, 4);
    std::fill_n(p.get(), words, word);
  } else {
    auto* bytes = reinterpret_cast<std::uint8_t*>(p.get());
    std::memset(bytes, 0xFF, words * 4);
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    if (used != stride)
      for (int y = 0; y < height; ++y) std::memset(bytes + y * stride + used, 0, stride - used);
  }
  return p;
}

}  // namespace

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  if (width < 0 || height < 0) throw EInvalidGraphic("Invalid bitmap size");
  if (width > 0 && height > 0 && StrideFor(width, format_) > kMaxBytes / static_cast<std::size_t>(height))
    throw EInvalidGraphic("Bitmap too large: " + std::to_string(width) + " x " + std::to_string(height));
  auto fresh = AllocateWhite(width, height, format_);
  const int keepW = std::min(width, width_), keepH = std::min(height, height_);
  const std::size_t newStride = StrideFor(width, format_);
  auto* freshBytes = reinterpret_cast<std::uint8_t*>(fresh.get());
  if (keepW > 0)
    for (int y = 0; y < keepH; ++y)
      std::memcpy(freshBytes + y * newStride, ScanLine(y), static_cast<std::size_t>(keepW) * BytesPerPixel());
  pixels_ = std::move(fresh);
  width_ = width;
  height_ = height;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  const std::size_t newStride = StrideFor(width_, format);
  const std::size_t words = newStride / 4 * static_cast<std::size_t>(height_);
  // Every byte is written below, padding included, so no fill is needed.
  std::unique_ptr<std::uint32_t[]> fresh(words ? new std::uint32_t[words] : nullptr);
  for (int y = 0; words != 0 && y < height_; ++y) {
    const std::uint8_t* src = ScanLine(y);
    std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(fresh.get()) + y * newStride;
    if (format == pf24bit) {
      Kernels().packDeviceRow(src, dst, width_, newStride);
    } else {
      for (int x = 0; x < width_; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 0;
      }
    }
  }
  pixels_ = std::move(fresh);
  format_ = format;
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clWhite;
  const std::uint8_t* p = ScanLine(y) + static_cast<std::size_t>(x) * BytesPerPixel();
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = ScanLine(y) + static_cast<std::size_t>(x) * BytesPerPixel();
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  const std::size_t words = source.Stride() / 4 * static_cast<std::size_t>(source.height_);
  std::unique_ptr<std::uint32_t[]> fresh;
  if (words != 0) {
    fresh.reset(new std::uint32_t[words]);
    std::memcpy(fresh.get(), source.pixels_.get(), words * 4);
  }
  pixels_ = std::move(fresh);
  width_ = source.width_;
  height_ = source.height_;
  format_ = source.format_;
}

void TBitmap::Swap(TBitmap& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(format_, other.format_);
  std::swap(pixels_, other.pixels_);
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}
