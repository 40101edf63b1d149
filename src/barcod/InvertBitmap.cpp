#include <cstdint>

#include "barcod.h"

void InvertBitmap(TBitmap& Bitmap) {
  Bitmap.SetPixelFormat(pf24bit);
  const std::size_t used = static_cast<std::size_t>(Bitmap.Width()) * 3;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    std::uint8_t* row = Bitmap.ScanLine(y);
    for (std::size_t i = 0; i < used; ++i) row[i] = static_cast<std::uint8_t>(255 - row[i]);
  }
}
