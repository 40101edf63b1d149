// A real barcode reader (zxing-cpp) for pictures the routine drew.
#include "DecodeEan13.h"

// UTF-8 results rather than the older wide strings.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstring>
#include <vector>

#include "Bitmap.h"

namespace {

// A white margin around the picture, as on paper: the symbol's left quiet
// zone is narrower than the reader wants.
constexpr int kMargin = 20;

struct OnPaper {
  std::vector<unsigned char> bgr;
  int width = 0, height = 0;
};

OnPaper PutOnPaper(const TBitmap& picture) {
  OnPaper paper;
  paper.width = picture.Width() + 2 * kMargin;
  paper.height = picture.Height() + 2 * kMargin;
  const std::size_t rowBytes = static_cast<std::size_t>(paper.width) * 3;
  paper.bgr.assign(rowBytes * static_cast<std::size_t>(paper.height), 0xFF);
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(&paper.bgr[static_cast<std::size_t>(y + kMargin) * rowBytes + kMargin * 3], picture.ScanLine(y),
                static_cast<std::size_t>(picture.Width()) * 3);
  return paper;
}

// The thorough read is the one the verdicts were first settled with. The
// quick one looks along the paper's long side, across the bars of an upright
// or quarter-turned symbol: a tall paper is seen transposed (a quarter turn
// and a mirror, which a reader of either direction does not mind).
std::string Read(const OnPaper& paper, bool thorough) {
  const int rowBytes = paper.width * 3;
  const bool across = !thorough && paper.height > paper.width;
  const ZXing::ImageView image = across ? ZXing::ImageView(paper.bgr.data(), paper.height, paper.width,
                                                           ZXing::ImageFormat::BGR, 3, rowBytes)
                                        : ZXing::ImageView(paper.bgr.data(), paper.width, paper.height,
                                                           ZXing::ImageFormat::BGR, rowBytes, 3);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  if (!thorough) {
    // A drawn picture on white needs no adaptive threshold, no extra lines,
    // no smaller copies and no turns; anything harder falls back.
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setTryHarder(false);
    hints.setTryDownscale(false);
    hints.setTryRotate(false);
  }
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  return result.isValid() ? result.text() : std::string();
}

const TBitmap& In24Bit(const TBitmap& picture, TBitmap& flat) {
  if (picture.PixelFormat() == pf24bit) return picture;
  flat.Assign(picture);
  flat.SetPixelFormat(pf24bit);
  return flat;
}

}  // namespace

std::string DecodeEan13(const TBitmap& picture) {
  if (picture.Empty()) return {};
  TBitmap flat;
  const OnPaper paper = PutOnPaper(In24Bit(picture, flat));
  if (std::string text = Read(paper, false); !text.empty()) return text;
  return Read(paper, true);
}

std::string DecodeEan13Thorough(const TBitmap& picture) {
  if (picture.Empty()) return {};
  TBitmap flat;
  return Read(PutOnPaper(In24Bit(picture, flat)), true);
}
