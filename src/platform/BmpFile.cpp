// SPDX-License-Identifier: Apache-2.0
// The 24-bit BMP file of a picture, in memory and on disk.
#include "platform/BmpFile.h"

#include <cstring>

#include "platform/Bitmap.h"
#include "platform/FileReplace.h"
#include "platform/PixelKernels.h"

namespace {

void PutLE16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLE32(std::uint8_t* p, std::uint32_t v) {
  PutLE16(p, v);
  PutLE16(p + 2, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture) { return EncodeBmp(picture, kBmpPixelsPerMetre); }

std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture, int pixelsPerMetre) {
  if (picture.Empty()) return {};
  const int w = picture.Width(), h = picture.Height();
  const std::size_t stride = TBitmap::StrideFor(w, pf24bit);
  const std::size_t imageBytes = stride * static_cast<std::size_t>(h);
  std::vector<std::uint8_t> out(kBmpHeaderBytes + imageBytes, 0);
  std::uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  PutLE32(p + 2, static_cast<std::uint32_t>(out.size()));
  PutLE32(p + 10, static_cast<std::uint32_t>(kBmpHeaderBytes));  // offset of the pixels
  PutLE32(p + 14, 40);
  PutLE32(p + 18, static_cast<std::uint32_t>(w));
  PutLE32(p + 22, static_cast<std::uint32_t>(h));  // positive: bottom row first
  PutLE16(p + 26, 1);                              // planes
  PutLE16(p + 28, 24);                             // bits per pixel
  PutLE32(p + 30, 0);                              // BI_RGB
  PutLE32(p + 34, static_cast<std::uint32_t>(imageBytes));
  PutLE32(p + 38, static_cast<std::uint32_t>(pixelsPerMetre));
  PutLE32(p + 42, static_cast<std::uint32_t>(pixelsPerMetre));
  // colours used and important colours stay 0: no colour table
  std::uint8_t* row = p + kBmpHeaderBytes;
  for (int y = h - 1; y >= 0; --y, row += stride) {
    const std::uint8_t* src = picture.ScanLine(y);
    if (picture.PixelFormat() == pf24bit)
      std::memcpy(row, src, static_cast<std::size_t>(w) * 3);
    else
      Kernels().packDeviceRow(src, row, w, stride);
  }
  return out;
}

// Declared with TBitmap; defined here, beside the bytes it writes.
void TBitmap::SaveToFile(const std::string& name) const { WriteFileReplacing(name, EncodeBmp(*this)); }
