// SPDX-License-Identifier: Apache-2.0
// zxing-cpp asked for every symbol in the picture, 2D and retail.
#include "reader/DecodeSymbols.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Bitmap.h"

namespace {

constexpr int kMargin = 20;  // white paper round the picture

struct FormatName {
  ZXing::BarcodeFormat format;
  const char* name;
};

constexpr FormatName kFormatNames[] = {
    {ZXing::BarcodeFormat::DataMatrix, "DataMatrix"},
    {ZXing::BarcodeFormat::QRCode, "QRCode"},
    {ZXing::BarcodeFormat::EAN13, "EAN-13"},
    {ZXing::BarcodeFormat::EAN8, "EAN-8"},
    {ZXing::BarcodeFormat::UPCA, "UPC-A"},
    {ZXing::BarcodeFormat::UPCE, "UPC-E"},
};

constexpr ZXing::BarcodeFormats kMatrixFormats = ZXing::BarcodeFormat::DataMatrix | ZXing::BarcodeFormat::QRCode;
constexpr ZXing::BarcodeFormats kAllFormats = kMatrixFormats | ZXing::BarcodeFormat::EAN13 |
                                              ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA |
                                              ZXing::BarcodeFormat::UPCE;

// A grey picture on white paper.
struct Paper {
  std::vector<unsigned char> grey;
  int width = 0, height = 0;
};

ZXing::Results Read(const Paper& paper, ZXing::BarcodeFormats formats, bool tryHarder) {
  ZXing::ImageView image(paper.grey.data(), paper.width, paper.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setFormats(formats);
  // The 2D detectors find a symbol at any turn; the linear ones need the
  // picture turned. Trying hard only when the quick look finds nothing
  // keeps clear of the reader's failing assertion on some large pictures
  // tried hard and turned.
  hints.setTryRotate(true);
  hints.setTryHarder(tryHarder);
  hints.setTryDownscale(tryHarder);
  return ZXing::ReadBarcodes(image, hints);
}

bool HasMatrix(const ZXing::Results& results) {
  for (const ZXing::Result& r : results)
    if (r.isValid() && (r.format() == ZXing::BarcodeFormat::DataMatrix || r.format() == ZXing::BarcodeFormat::QRCode))
      return true;
  return false;
}

// The picture (BGR rows) as grey levels, each pixel scale x scale, with a margin of white round it.
Paper OnPaper(const TBitmap& picture, int scale) {
  Paper paper;
  paper.width = picture.Width() * scale + 2 * kMargin;
  paper.height = picture.Height() * scale + 2 * kMargin;
  paper.grey.assign(static_cast<std::size_t>(paper.width) * paper.height, 0xFF);
  for (int y = 0; y < picture.Height(); ++y) {
    const unsigned char* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const auto grey = static_cast<unsigned char>((row[3 * x] * 29 + row[3 * x + 1] * 150 + row[3 * x + 2] * 77) >> 8);
      for (int dy = 0; dy < scale; ++dy)
        std::memset(&paper.grey[static_cast<std::size_t>(kMargin + y * scale + dy) * paper.width + kMargin + x * scale],
                    grey, static_cast<std::size_t>(scale));
    }
  }
  return paper;
}

// The same paper widened with white so that (x, y) is its middle.
Paper CentredOn(const Paper& paper, int x, int y) {
  Paper out;
  const int left = std::max(0, paper.width - 2 * x), top = std::max(0, paper.height - 2 * y);
  out.width = std::max(2 * x, 2 * (paper.width - x));
  out.height = std::max(2 * y, 2 * (paper.height - y));
  out.grey.assign(static_cast<std::size_t>(out.width) * out.height, 0xFF);
  for (int row = 0; row < paper.height; ++row)
    std::memcpy(&out.grey[static_cast<std::size_t>(row + top) * out.width + left],
                &paper.grey[static_cast<std::size_t>(row) * paper.width], static_cast<std::size_t>(paper.width));
  return out;
}

// zxing-cpp's Data Matrix detector starts from the middle of the picture and
// finds only a symbol that covers it; a scanner is aimed at the symbol. So
// where a look at the whole picture finds no 2D symbol, the reader looks
// again centred on each point of a grid across it, as if aimed there.
ZXing::Results ReadAimed(const Paper& paper) {
  constexpr int kGrid = 5;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      const int x = paper.width * (2 * i + 1) / (2 * kGrid), y = paper.height * (2 * j + 1) / (2 * kGrid);
      ZXing::Results results = Read(CentredOn(paper, x, y), kMatrixFormats, false);
      if (HasMatrix(results)) return results;
    }
  return {};
}

// Pictures up to this many pixels are also read at three times their size,
// as a scanner sees a print of one pixel a module.
constexpr long long kMaxEnlargedPixels = 4'000'000;

}  // namespace

std::vector<DecodedSymbol> DecodeSymbols(const TBitmap& source) {
  if (source.Empty()) return {};
  TBitmap flat;
  flat.Assign(source);
  flat.SetPixelFormat(pf24bit);
  const Paper paper = OnPaper(flat, 1);
  ZXing::Results results = Read(paper, kAllFormats, false);
  if (results.empty()) results = Read(paper, kAllFormats, true);
  if (!HasMatrix(results)) {
    ZXing::Results matrix = ReadAimed(paper);
    if (matrix.empty() && 9LL * flat.Width() * flat.Height() <= kMaxEnlargedPixels) {
      const Paper enlarged = OnPaper(flat, 3);
      matrix = Read(enlarged, kMatrixFormats, false);
      if (!HasMatrix(matrix)) matrix = ReadAimed(enlarged);
    }
    for (ZXing::Result& r : matrix) results.push_back(std::move(r));
  }
  std::vector<DecodedSymbol> symbols;
  for (const ZXing::Result& r : results) {
    if (!r.isValid()) continue;
    DecodedSymbol s;
    for (const auto& f : kFormatNames)
      if (r.format() == f.format) s.format = f.name;
    s.symbology = r.symbologyIdentifier();
    s.text = r.text();
    s.errorLevel = r.ecLevel();
    symbols.push_back(std::move(s));
  }
  return symbols;
}
