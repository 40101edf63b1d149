// SPDX-License-Identifier: Apache-2.0
#pragma once
// The row kernels that picture conversion, turning and inversion spend their
// time in: each with a plain version and, where the processor has byte
// shuffles (x86-64 SSSE3, AVX2), a fast one giving the same bytes. The choice
// is made once per process, here and nowhere else.
//
// Building with QUILLORIN_PLAIN_KERNELS defined (CMake option
// QUILLORIN_SIMD=OFF) leaves the fast versions out, as for a processor
// without those instructions; the tests are run that way too, so that the
// plain versions carry whole pictures and not only the ends of rows.
#include <cstddef>
#include <cstdint>

struct PixelKernels {
  // Which set this is: "plain", "ssse3" or "ssse3+avx2".
  const char* name;

  // Packs width device pixels (B, G, R, unused byte) at src into B, G, R
  // bytes at dst and zeroes the rest of the stride-byte row (its padding).
  // stride >= 3 * width.
  void (*packDeviceRow)(const std::uint8_t* src, std::uint8_t* dst, int width, std::size_t stride);

  // The quarter turn's inner loop: writes pixels 0 .. done - 1 of the four
  // 24-bit destination rows dst[0..3], where pixel x of dst[k] is pixel
  // first + k (reversed: first + 3 - k) of the source row rows[x], and returns
  // done, the largest multiple of 4 not above n. The fast version reads 4
  // bytes past pixel first + 3 of a row, so the caller makes sure that at
  // least two more pixels follow it in every row.
  int (*transposeBlocks)(std::uint8_t* const dst[4], const std::uint8_t* const* rows, std::size_t first, int n,
                         bool reversed);

  // Pixel x of the 24-bit row dst becomes pixel width - 1 - x of src; the
  // rows must not overlap.
  void (*reverseRow)(std::uint8_t* dst, const std::uint8_t* src, int width);

  // Every byte becomes 255 minus itself.
  void (*complement)(std::uint8_t* bytes, std::size_t count);
};

// The set this process uses: the fastest the processor runs (the plain set
// where there is no other).
const PixelKernels& Kernels();

// The plain set, for the tests to compare with.
const PixelKernels& PlainKernels();
