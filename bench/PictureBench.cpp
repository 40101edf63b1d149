// SPDX-License-Identifier: Apache-2.0
// The picture files and the read-back: the PNG encoder against the libpng
// defaults it replaced and the BMP bytes it is judged beside, and the
// verifying read against the thorough read alone.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/PictureEncoders.h"
#include "platform/BmpFile.h"
#include "reader/DecodeEan13.h"
#include "symbol/barcod.h"

namespace {

const std::string kCode = "4370148114997";

struct Scene {
  const char* name;
  TColor bars;
  std::int16_t angle;
  bool invert;
};

// clang-format off
const Scene kScenes[] = {
    {"black_0",    clBlack, 0,  false},
    {"black_90",   clBlack, 90, false},
    {"red_0",      clRed,   0,  false},
    {"black_45",   clBlack, 45, false},
    {"inverted_0", clBlack, 0,  true},
};
// clang-format on

std::unique_ptr<TBitmap> Draw(const Scene& s) {
  return CreateEan13Bitmap(kCode, s.bars, 10, s.angle, clBlack, false, false, s.invert);
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// The encoder as it was: 24-bit RGB with libpng's defaults (every filter
// tried, zlib level 6, fresh memory for every picture).
std::vector<std::uint8_t> EncodePngDefaults(const TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, WriteToVector, nullptr);
  png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kBmpPixelsPerMetre, kBmpPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int y = 0; y < picture.Height(); ++y) png_write_row(png, picture.ScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

template <typename Encode>
void EncodeScene(benchmark::State& state, Encode encode) {
  const Scene& scene = kScenes[state.range(0)];
  state.SetLabel(scene.name);
  const auto picture = Draw(scene);
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = encode(*picture);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

constexpr int kSceneCount = static_cast<int>(std::size(kScenes));

void BM_EncodePng(benchmark::State& state) {
  EncodeScene(state, [](const TBitmap& p) { return formats::EncodePng(p); });
}
BENCHMARK(BM_EncodePng)->DenseRange(0, kSceneCount - 1);

void BM_EncodePngDefaults(benchmark::State& state) { EncodeScene(state, EncodePngDefaults); }
BENCHMARK(BM_EncodePngDefaults)->DenseRange(0, kSceneCount - 1);

void BM_Floor_EncodeBmp(benchmark::State& state) {
  EncodeScene(state, [](const TBitmap& p) { return EncodeBmp(p); });
}
BENCHMARK(BM_Floor_EncodeBmp)->DenseRange(0, kSceneCount - 1);

}  // namespace

namespace {

void BM_DecodeEan13(benchmark::State& state) {
  const auto picture = Draw(kScenes[state.range(0)]);
  state.SetLabel(kScenes[state.range(0)].name);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeEan13(*picture));
}
BENCHMARK(BM_DecodeEan13)->DenseRange(0, kSceneCount - 1);

void BM_DecodeEan13Thorough(benchmark::State& state) {
  const auto picture = Draw(kScenes[state.range(0)]);
  state.SetLabel(kScenes[state.range(0)].name);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeEan13Thorough(*picture));
}
BENCHMARK(BM_DecodeEan13Thorough)->DenseRange(0, kSceneCount - 1);

}  // namespace
