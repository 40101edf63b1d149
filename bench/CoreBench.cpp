// SPDX-License-Identifier: Apache-2.0
// The barcode steps and the picture transforms, each beside the floors they
// are judged against, measured in the same run: a memcpy of the picture's
// bytes (24-bit and device format) and a plain double-precision
// nearest-pixel rotation by 45 degrees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "symbol/Ean13.h"
#include "symbol/Layout.h"
#include "symbol/barcod.h"

namespace {

const std::string kCode = "4370148114997";

std::unique_ptr<TBitmap> Upright24() {
  auto b = DrawEan13(BuildModulePattern(kCode), kCode, clBlack, 10);
  b->SetPixelFormat(pf24bit);
  return b;
}

void BM_BuildModulePattern(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildModulePattern(kCode));
}
BENCHMARK(BM_BuildModulePattern);

void BM_DrawEan13(benchmark::State& state) {
  const std::string pattern = BuildModulePattern(kCode);
  DrawEan13(pattern, kCode, clBlack, 10);  // font opened and glyphs cached before timing
  for (auto _ : state) benchmark::DoNotOptimize(DrawEan13(pattern, kCode, clBlack, 10));
}
BENCHMARK(BM_DrawEan13);

void BM_CreateEan13Bitmap(benchmark::State& state) {
  const auto angle = static_cast<std::int16_t>(state.range(0));
  CreateEan13Bitmap(kCode, clBlack, 10, angle, clRed, false, false, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(CreateEan13Bitmap(kCode, clBlack, 10, angle, clRed, false, false, false));
}
BENCHMARK(BM_CreateEan13Bitmap)->ArgName("angle")->Arg(0)->Arg(90)->Arg(180)->Arg(45);

// Only the turn is timed; the upright picture is restored outside the clock.
void BM_RotateBitmap(benchmark::State& state) {
  const double angle = static_cast<double>(state.range(0));
  const auto upright = Upright24();
  TBitmap b;
  for (auto _ : state) {
    b.Assign(*upright);
    const auto start = std::chrono::steady_clock::now();
    RotateBitmap(b, clRed, angle);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(b.ScanLine(0));
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
}
BENCHMARK(BM_RotateBitmap)->ArgName("angle")->Arg(90)->Arg(180)->Arg(45)->Arg(30)->UseManualTime();

// Inverting twice restores, so the same picture serves every iteration.
void BM_InvertBitmap(benchmark::State& state) {
  const auto b = Upright24();
  for (auto _ : state) {
    InvertBitmap(*b);
    benchmark::DoNotOptimize(b->ScanLine(0));
  }
}
BENCHMARK(BM_InvertBitmap);

void MemcpyFloor(benchmark::State& state, std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// 210 x 75 at 24 bits: rows of 632 bytes (630 padded to 4).
void BM_Floor_Memcpy24(benchmark::State& state) { MemcpyFloor(state, TBitmap::StrideFor(210, pf24bit) * 75); }
BENCHMARK(BM_Floor_Memcpy24);
// 210 x 75 in the device format, 4 bytes a pixel.
void BM_Floor_MemcpyDevice(benchmark::State& state) { MemcpyFloor(state, std::size_t{210} * 4 * 75); }
BENCHMARK(BM_Floor_MemcpyDevice);

// The plain double-precision nearest-pixel turn by 45 degrees of a 210 x 75
// picture into its 201 x 202 frame (top-left corner of the frame at (-53, 0)).
void BM_Floor_DoubleRotate45(benchmark::State& state) {
  const auto src = Upright24();
  const int W = 210, H = 75, width = 201, height = 202, minX = -53, minY = 0;
  const std::size_t srcStride = src->Stride(), dstStride = TBitmap::StrideFor(width, pf24bit);
  std::vector<std::uint8_t> dst(dstStride * height);
  const double a = -45 * M_PI / 180, s = std::sin(a), c = std::cos(a);
  const std::uint8_t* base = src->ScanLine(0);
  for (auto _ : state) {
    for (int y = 0; y < height; ++y) {
      std::uint8_t* d = dst.data() + y * dstStride;
      const double ty = y + minY;
      for (int x = 0; x < width; ++x, d += 3) {
        const double tx = x + minX;
        const long sx = std::lrint(tx * c - ty * s), sy = std::lrint(tx * s + ty * c);
        if (sx >= 0 && sx < W && sy >= 0 && sy < H)
          std::memcpy(d, base + sy * srcStride + sx * 3, 3);
        else
          d[0] = 0, d[1] = 0, d[2] = 255;
      }
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor_DoubleRotate45);

}  // namespace
