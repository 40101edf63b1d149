// SPDX-License-Identifier: Apache-2.0
// The row kernels, each fast version beside its plain twin, and the one place that chooses between them.
#include "platform/PixelKernels.h"

#include <cstring>

#if !defined(QUILLORIN_PLAIN_KERNELS) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLORIN_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace {

void CopyPixel(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 3); }

// ---- packDeviceRow

// From pixel x on: four device pixels into three words of B G R bytes at a time.
void PackDeviceRowFrom(const std::uint8_t* src, std::uint8_t* dst, int width, std::size_t stride, int x) {
  // Rows start on word boundaries, so a device row can be read as words.
  const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(src) + x;
  std::uint8_t* const end = dst + stride;
  dst += static_cast<std::size_t>(x) * 3;
  for (; x + 4 <= width; x += 4, in += 4, dst += 12) {
    const std::uint32_t p0 = in[0] & 0xFFFFFF, p1 = in[1] & 0xFFFFFF, p2 = in[2] & 0xFFFFFF, p3 = in[3] & 0xFFFFFF;
    const std::uint32_t out[3] = {p0 | p1 << 24, p1 >> 8 | p2 << 16, p2 >> 16 | p3 << 8};
    std::memcpy(dst, out, 12);
  }
  for (; x < width; ++x, ++in, dst += 3) std::memcpy(dst, in, 3);
  std::memset(dst, 0, static_cast<std::size_t>(end - dst));
}

void PackDeviceRowPlain(const std::uint8_t* src, std::uint8_t* dst, int width, std::size_t stride) {
  PackDeviceRowFrom(src, dst, width, stride, 0);
}

#ifdef QUILLORIN_X86_KERNELS
// One byte shuffle per four pixels. Each 16-byte store runs 4 bytes past its
// 12, which the next store overwrites, so the last groups of a row are left
// to the plain loop.
__attribute__((target("ssse3"))) void PackDeviceRowShuffled(const std::uint8_t* src, std::uint8_t* dst, int width,
                                                            std::size_t stride) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 8 <= width; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * static_cast<std::size_t>(x)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * static_cast<std::size_t>(x)), _mm_shuffle_epi8(v, order));
  }
  PackDeviceRowFrom(src, dst, width, stride, x);
}
#endif

// ---- transposeBlocks

int TransposeBlocksPlain(std::uint8_t* const dst[4], const std::uint8_t* const* rows, std::size_t first, int n,
                         bool reversed) {
  const int done = n - n % 4;
  for (int k = 0; k < 4; ++k) {
    const std::size_t column = (first + static_cast<std::size_t>(reversed ? 3 - k : k)) * 3;
    for (int x = 0; x < done; ++x) CopyPixel(dst[k] + static_cast<std::size_t>(x) * 3, rows[x] + column);
  }
  return done;
}

#ifdef QUILLORIN_X86_KERNELS
// The low 12 bytes of v, nothing beyond.
__attribute__((target("ssse3"))) inline void StoreTwelve(std::uint8_t* to, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to), v);
  const std::uint32_t high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
  std::memcpy(to + 8, &high, 4);
}

// Four pixels from at, each widened to four bytes in the order widen gives.
__attribute__((target("ssse3"))) inline __m128i LoadWidened(const std::uint8_t* at, __m128i widen) {
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), widen);
}

// A 4 x 4 block of pixels read as four runs of source row pixels and
// transposed in registers.
__attribute__((target("ssse3"))) int TransposeBlocksShuffled(std::uint8_t* const dst[4],
                                                             const std::uint8_t* const* rows, std::size_t first, int n,
                                                             bool reversed) {
  // Each source pixel widened to 4 bytes, the block's first destination row's pixel first.
  const __m128i widen = reversed ? _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1)
                                 : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i narrow = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const std::size_t offset = first * 3;
  // Held in locals: a store through one of them could otherwise change the others.
  std::uint8_t *const d0 = dst[0], *const d1 = dst[1], *const d2 = dst[2], *const d3 = dst[3];
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i a = LoadWidened(rows[x] + offset, widen), b = LoadWidened(rows[x + 1] + offset, widen);
    const __m128i c = LoadWidened(rows[x + 2] + offset, widen), d = LoadWidened(rows[x + 3] + offset, widen);
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), cd0 = _mm_unpacklo_epi32(c, d);
    const __m128i ab1 = _mm_unpackhi_epi32(a, b), cd1 = _mm_unpackhi_epi32(c, d);
    const std::size_t at = static_cast<std::size_t>(x) * 3;
    StoreTwelve(d0 + at, _mm_shuffle_epi8(_mm_unpacklo_epi64(ab0, cd0), narrow));
    StoreTwelve(d1 + at, _mm_shuffle_epi8(_mm_unpackhi_epi64(ab0, cd0), narrow));
    StoreTwelve(d2 + at, _mm_shuffle_epi8(_mm_unpacklo_epi64(ab1, cd1), narrow));
    StoreTwelve(d3 + at, _mm_shuffle_epi8(_mm_unpackhi_epi64(ab1, cd1), narrow));
  }
  return x;
}
#endif

// ---- reverseRow

void ReverseRowFrom(std::uint8_t* dst, const std::uint8_t* src, int width, int x) {
  for (; x < width; ++x)
    CopyPixel(dst + static_cast<std::size_t>(x) * 3, src + static_cast<std::size_t>(width - 1 - x) * 3);
}

void ReverseRowPlain(std::uint8_t* dst, const std::uint8_t* src, int width) { ReverseRowFrom(dst, src, width, 0); }

#ifdef QUILLORIN_X86_KERNELS
// Five pixels at a time, loaded from one byte before them so that the load
// ends exactly at the last of them.
__attribute__((target("ssse3"))) void ReverseRowShuffled(std::uint8_t* dst, const std::uint8_t* src, int width) {
  const __m128i order = _mm_setr_epi8(13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, -1);
  int x = 0;
  for (; x <= width - 6; x += 5) {
    const std::uint8_t* from = src + static_cast<std::size_t>(width - 5 - x) * 3 - 1;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + static_cast<std::size_t>(x) * 3), _mm_shuffle_epi8(v, order));
  }
  ReverseRowFrom(dst, src, width, x);
}
#endif

// ---- complement

// 255 - v is ~v, eight bytes at a time.
void ComplementFrom(std::uint8_t* bytes, std::size_t count, std::size_t i) {
  for (; i + 8 <= count; i += 8) {
    std::uint64_t v;
    std::memcpy(&v, bytes + i, 8);
    v = ~v;
    std::memcpy(bytes + i, &v, 8);
  }
  for (; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
}

void ComplementPlain(std::uint8_t* bytes, std::size_t count) { ComplementFrom(bytes, count, 0); }

#ifdef QUILLORIN_X86_KERNELS
// Sixteen bytes at a time: every x86-64 processor has SSE2.
void ComplementSse2(std::uint8_t* bytes, std::size_t count) {
  const __m128i ones = _mm_set1_epi8(-1);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    auto* at = reinterpret_cast<__m128i*>(bytes + i);
    _mm_storeu_si128(at, _mm_xor_si128(_mm_loadu_si128(at), ones));
  }
  ComplementFrom(bytes, count, i);
}

__attribute__((target("avx2"))) void ComplementAvx2(std::uint8_t* bytes, std::size_t count) {
  const __m256i ones = _mm256_set1_epi8(-1);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(bytes + i);
    _mm256_storeu_si256(at, _mm256_xor_si256(_mm256_loadu_si256(at), ones));
  }
  ComplementFrom(bytes, count, i);
}
#endif

constexpr PixelKernels kPlain{"plain", PackDeviceRowPlain, TransposeBlocksPlain, ReverseRowPlain, ComplementPlain};

#ifdef QUILLORIN_X86_KERNELS
constexpr PixelKernels kSsse3{"ssse3", PackDeviceRowShuffled, TransposeBlocksShuffled, ReverseRowShuffled,
                              ComplementSse2};
constexpr PixelKernels kSsse3Avx2{"ssse3+avx2", PackDeviceRowShuffled, TransposeBlocksShuffled, ReverseRowShuffled,
                                  ComplementAvx2};
#endif

// The one look at the processor.
const PixelKernels& Choose() {
#ifdef QUILLORIN_X86_KERNELS
  __builtin_cpu_init();
  if (__builtin_cpu_supports("ssse3")) return __builtin_cpu_supports("avx2") ? kSsse3Avx2 : kSsse3;
#endif
  return kPlain;
}

}  // namespace

const PixelKernels& Kernels() {
  static const PixelKernels& chosen = Choose();
  return chosen;
}

const PixelKernels& PlainKernels() { return kPlain; }
