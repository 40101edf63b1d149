// SPDX-License-Identifier: Apache-2.0
// InvertBitmap: every pixel's colour channels become 255 minus themselves.
#include <cstdint>

#include "platform/PixelKernels.h"
#include "symbol/barcod.h"

void InvertBitmap(TBitmap& Bitmap) {
  Bitmap.SetPixelFormat(pf24bit);
  if (Bitmap.Empty()) return;
  // Only the pixels of each row: the padding is not touched.
  const std::size_t used = static_cast<std::size_t>(Bitmap.Width()) * 3, stride = Bitmap.Stride();
  const auto complement = Kernels().complement;
  std::uint8_t* row = Bitmap.ScanLine(0);
  for (int y = 0; y < Bitmap.Height(); ++y, row += stride) complement(row, used);
}
