#include <cstdint>
#include <cstring>

#include "barcod.h"

void InvertBitmap(TBitmap& Bitmap) {
  Bitmap.SetPixelFormat(pf24bit);
  // 255 - v is ~v; eight bytes at a time, then the rest, stopping short of the
  // row padding.
  const std::size_t used = static_cast<std::size_t>(Bitmap.Width()) * 3;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    std::uint8_t* row = Bitmap.ScanLine(y);
    std::size_t i = 0;
    for (; i + 8 <= used; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + i, 8);
      word = ~word;
      std::memcpy(row + i, &word, 8);
    }
    for (; i < used; ++i) row[i] = static_cast<std::uint8_t>(~row[i]);
  }
}
