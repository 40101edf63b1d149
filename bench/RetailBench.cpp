// SPDX-License-Identifier: Apache-2.0
// The retail types: reading a code text into its pattern, and the pattern
// described and drawn as pixels.
#include <benchmark/benchmark.h>

#include "symbol/RetailDescription.h"
#include "symbol/SymbolRaster.h"

namespace {

struct Sample {
  RetailType type;
  const char* code;
};

constexpr Sample kSamples[] = {
    {RetailType::Ean8, "9638507"},       {RetailType::UpcA, "03600029145"},  {RetailType::UpcE, "042100005264"},
    {RetailType::Isbn, "0-306-40615-2"}, {RetailType::Issn, "0317-8471-05"},
};

void BM_RetailCodeToPattern(benchmark::State& state) {
  const Sample& s = kSamples[state.range(0)];
  state.SetLabel(RetailTypeName(s.type));
  for (auto _ : state) benchmark::DoNotOptimize(BuildRetailPattern(ReadRetailCode(s.type, s.code)));
}
BENCHMARK(BM_RetailCodeToPattern)->DenseRange(0, 4);

// At 2 pixels per module (the window's size) and 4 (about 0.33 mm at 300 dpi).
void BM_RetailPictureGs1(benchmark::State& state) {
  const Sample& s = kSamples[state.range(0)];
  const int pixels = static_cast<int>(state.range(1));
  state.SetLabel(RetailTypeName(s.type));
  const RetailPattern pattern = BuildRetailPattern(ReadRetailCode(s.type, s.code));
  const SymbolStyle style = Gs1Style(69.24, "DejaVu Sans");
  for (auto _ : state)
    benchmark::DoNotOptimize(RasteriseSymbol(DescribeRetailSymbol(pattern, style, "12"), pixels, clBlack, clWhite));
}
BENCHMARK(BM_RetailPictureGs1)->ArgsProduct({{0, 1, 2, 3, 4}, {2, 4}})->Unit(benchmark::kMicrosecond);

}  // namespace
