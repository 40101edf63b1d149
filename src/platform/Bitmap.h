// SPDX-License-Identifier: Apache-2.0
#pragma once
// TBitmap: a picture that owns its pixel rows.
//
// Layout, stated once: row 0 is the top row; each row starts with Width()
// pixels of BytesPerPixel() bytes in the order blue, green, red (pfDevice adds
// a fourth, unused byte, always 0); rows are padded to a multiple of 4 bytes
// (Stride()). Padding bytes are 0 and no part of the picture.
//
// pfDevice is the display format (32 bits per pixel), pf24bit the 24-bit one.
// Setting PixelFormat converts and keeps what the picture shows. Setting the
// size keeps the format and the overlapping pixels; new pixels are white.
// Copying is explicit (Assign); a TBitmap does not move, so that its Canvas
// can refer to it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"

enum TPixelFormat { pfDevice, pf24bit };

class TCanvas;

class TBitmap {
 public:
  // Bound on the pixel storage; a larger size raises EInvalidGraphic.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 29;

  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Negative or too large sizes raise EInvalidGraphic and change nothing.
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);

  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat format);
  int BytesPerPixel() const { return format_ == pf24bit ? 3 : 4; }
  std::size_t Stride() const { return StrideFor(width_, format_); }
  static std::size_t StrideFor(int width, TPixelFormat format) {
    const std::size_t bpp = format == pf24bit ? 3 : 4;
    return (static_cast<std::size_t>(width) * bpp + 3) & ~std::size_t{3};
  }

  // The bytes of row y, 0 <= y < Height(); out of range is a caller error (asserted).
  std::uint8_t* ScanLine(int y) { return reinterpret_cast<std::uint8_t*>(ScanLineWords(y)); }
  const std::uint8_t* ScanLine(int y) const {
    assert(y >= 0 && y < height_);
    return reinterpret_cast<const std::uint8_t*>(pixels_.get() + static_cast<std::size_t>(y) * (Stride() / 4));
  }
  // The same row as 32-bit words; in pfDevice one word is one pixel.
  std::uint32_t* ScanLineWords(int y) {
    assert(y >= 0 && y < height_);
    return pixels_.get() + static_cast<std::size_t>(y) * (Stride() / 4);
  }

  // Colour of one pixel; out of range gives clWhite, writes out of range are dropped.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // A deep copy of the source's size, format and pixels; the copies are then independent.
  void Assign(const TBitmap& source);
  // Exchanges size, format and pixels with other; each keeps its own Canvas.
  void Swap(TBitmap& other) noexcept;

  // The drawing surface, made on first use.
  TCanvas& Canvas();

  // Writes the picture as an uncompressed 24-bit BMP (see BmpFile.h). The
  // existing file is replaced only by a complete one. Raises EFCreateError
  // "Cannot create file <name>" or EWriteError "Stream write error".
  void SaveToFile(const std::string& name) const;

 private:
  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pfDevice;
  // Held as 32-bit words: every stride is a multiple of 4, and whole device
  // pixels can then be written at once.
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::unique_ptr<TCanvas> canvas_;
};
