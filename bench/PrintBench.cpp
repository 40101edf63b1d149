// SPDX-License-Identifier: Apache-2.0
// The print-ready path step by step: one symbol described in modules, drawn
// into pixels at 2 and 8 pixels per module, and written as SVG and as PDF.
#include <benchmark/benchmark.h>

#include "formats/vector/VectorSymbol.h"
#include "symbol/Ean13.h"
#include "symbol/SymbolRaster.h"

namespace {

const std::string kCode = "4370148114997";

SymbolDescription Described() { return DescribeSymbol(BuildModulePattern(kCode), kCode, Gs1Style(69.24, "OCR B")); }

void BM_DescribeSymbol(benchmark::State& state) {
  const std::string pattern = BuildModulePattern(kCode);
  const SymbolStyle style = Gs1Style(69.24, "OCR B");
  for (auto _ : state) benchmark::DoNotOptimize(DescribeSymbol(pattern, kCode, style));
}
BENCHMARK(BM_DescribeSymbol);

void BM_RasteriseSymbol(benchmark::State& state) {
  const SymbolDescription d = Described();
  const int module = static_cast<int>(state.range(0));
  RasteriseSymbol(d, module, clBlack, clWhite);  // font opened and glyphs cached before timing
  for (auto _ : state) benchmark::DoNotOptimize(RasteriseSymbol(d, module, clBlack, clWhite));
}
BENCHMARK(BM_RasteriseSymbol)->Arg(2)->Arg(8);

void BM_WriteVectorSymbol(benchmark::State& state) {
  const SymbolDescription d = Described();
  VectorStyle style;
  style.moduleMillimetres = 0.33;
  const auto format = static_cast<VectorFormat>(state.range(0));
  WriteVectorSymbol(d, style, format);
  for (auto _ : state) benchmark::DoNotOptimize(WriteVectorSymbol(d, style, format));
}
BENCHMARK(BM_WriteVectorSymbol)
    ->Arg(static_cast<int>(VectorFormat::Svg))
    ->ArgName("svg0_pdf1")
    ->Arg(static_cast<int>(VectorFormat::Pdf));

}  // namespace
