#include <cstdint>
#include <cstring>

#include "barcod.h"

namespace {

typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));

template <class Chunk>
inline void ComplementBy(std::uint8_t* bytes, std::size_t& i, std::size_t count) {
  for (; i + sizeof(Chunk) <= count; i += sizeof(Chunk)) {
    Chunk v;
    std::memcpy(&v, bytes + i, sizeof v);
    v = ~v;
    std::memcpy(bytes + i, &v, sizeof v);
  }
}

// 255 - v is ~v: 32 bytes at a time (one instruction where the processor has
// 32-byte vectors), then 16, 8 and single bytes.
__attribute__((target_clones("avx2", "default"))) void Complement(std::uint8_t* bytes, std::size_t count) {
  std::size_t i = 0;
  ComplementBy<Bytes32>(bytes, i, count);
  ComplementBy<Bytes16>(bytes, i, count);
  ComplementBy<std::uint64_t>(bytes, i, count);
  for (; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
}

}  // namespace

void InvertBitmap(TBitmap& Bitmap) {
  Bitmap.SetPixelFormat(pf24bit);
  if (Bitmap.Empty()) return;
  // Only the pixels of each row: the padding is not touched.
  const std::size_t used = static_cast<std::size_t>(Bitmap.Width()) * 3, stride = Bitmap.Stride();
  std::uint8_t* row = Bitmap.ScanLine(0);
  for (int y = 0; y < Bitmap.Height(); ++y, row += stride) Complement(row, used);
}
