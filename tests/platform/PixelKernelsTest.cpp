// SPDX-License-Identifier: Apache-2.0
// The row kernels, plain and fast, against a per-pixel reference on buffers of exactly the size they may touch.
#include "platform/PixelKernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(random());
  return v;
}

std::vector<const PixelKernels*> Sets() {
  std::vector<const PixelKernels*> sets{&PlainKernels()};
  if (&Kernels() != &PlainKernels()) sets.push_back(&Kernels());
  return sets;
}

// Widths around every group size the fast versions work in (4, 5, 8, 16,
// 32 bytes), and the barcode picture's.
std::vector<int> Widths() {
  std::vector<int> widths;
  for (int w = 1; w <= 41; ++w) widths.push_back(w);
  for (int w : {64, 75, 210, 212}) widths.push_back(w);
  return widths;
}

TEST(PixelKernels, PackDeviceRowKeepsBlueGreenRedAndZeroesThePadding) {
  for (const PixelKernels* set : Sets())
    for (int width : Widths()) {
      SCOPED_TRACE(std::string(set->name) + " width " + std::to_string(width));
      const auto src = Noise(static_cast<std::size_t>(width) * 4, width);
      const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
      std::vector<std::uint8_t> expected(stride, 0), dst(stride, 0xAB);
      for (int x = 0; x < width; ++x) std::memcpy(&expected[x * 3], &src[x * 4], 3);
      set->packDeviceRow(src.data(), dst.data(), width, stride);
      EXPECT_EQ(dst, expected);
    }
}

TEST(PixelKernels, TransposeBlocksWritesWholeBlocksOfTheRightColumns) {
  for (const PixelKernels* set : Sets())
    for (int n : {0, 1, 3, 4, 5, 7, 8, 13, 75, 212})
      for (std::size_t first : {0, 1, 5})
        for (bool reversed : {false, true}) {
          SCOPED_TRACE(std::string(set->name) + " n " + std::to_string(n) + " first " + std::to_string(first) +
                       (reversed ? " reversed" : ""));
          // Each source row ends two pixels after the block, as the caller promises.
          const std::size_t rowPixels = first + 6;
          std::vector<std::vector<std::uint8_t>> source;
          std::vector<const std::uint8_t*> rows;
          for (int x = 0; x < n; ++x) source.push_back(Noise(rowPixels * 3, 1000 * n + x));
          for (const auto& row : source) rows.push_back(row.data());
          std::vector<std::vector<std::uint8_t>> out(4, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * 3, 0));
          std::uint8_t* const dst[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
          const int done = set->transposeBlocks(dst, rows.data(), first, n, reversed);
          EXPECT_EQ(done, n / 4 * 4);
          for (int k = 0; k < 4; ++k)
            for (int x = 0; x < n; ++x) {
              const std::size_t column = first + static_cast<std::size_t>(reversed ? 3 - k : k);
              const bool written = x < done;
              for (int c = 0; c < 3; ++c)
                ASSERT_EQ(out[k][x * 3 + c], written ? source[x][column * 3 + c] : 0)
                    << "row " << k << " pixel " << x << " channel " << c;
            }
        }
}

TEST(PixelKernels, ReverseRowMirrorsThePixels) {
  for (const PixelKernels* set : Sets())
    for (int width : Widths()) {
      SCOPED_TRACE(std::string(set->name) + " width " + std::to_string(width));
      const auto src = Noise(static_cast<std::size_t>(width) * 3, width);
      std::vector<std::uint8_t> expected(src.size()), dst(src.size(), 0xAB);
      for (int x = 0; x < width; ++x) std::memcpy(&expected[x * 3], &src[(width - 1 - x) * 3], 3);
      set->reverseRow(dst.data(), src.data(), width);
      EXPECT_EQ(dst, expected);
    }
}

TEST(PixelKernels, ComplementTakesEveryByteFrom255) {
  for (const PixelKernels* set : Sets())
    for (std::size_t count = 0; count <= 3 * 212; count += count < 100 ? 1 : 37) {
      SCOPED_TRACE(std::string(set->name) + " count " + std::to_string(count));
      auto bytes = Noise(count, static_cast<unsigned>(count));
      std::vector<std::uint8_t> expected(bytes);
      for (auto& b : expected) b = static_cast<std::uint8_t>(255 - b);
      set->complement(bytes.data(), count);
      EXPECT_EQ(bytes, expected);
    }
}

}  // namespace
