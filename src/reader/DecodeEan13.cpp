// SPDX-License-Identifier: Apache-2.0
// A real barcode reader (zxing-cpp) for pictures the routine drew.
#include "reader/DecodeEan13.h"

// UTF-8 results rather than the older wide strings.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Bitmap.h"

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

// The lines a reader that does not try hard looks at, across the bars: the
// middle one of the paper and seven each side of it, 1/32 of the paper apart
// (zxing-cpp's own choice), tried from the middle outwards until two agree.
// The quick look copies the first `lines` of them onto a strip of their own,
// in the same order, rather than the whole picture onto paper. The long side
// of the paper runs along the bars' row: a tall paper (a symbol turned by a
// quarter turn) gives its columns, a mirror image a reader of either
// direction does not mind.
constexpr int kQuickLines = 15;

OnPaper QuickStrip(const TBitmap& picture, int lines) {
  const int w = picture.Width(), h = picture.Height();
  const int paperWidth = w + 2 * kMargin, paperHeight = h + 2 * kMargin;
  const bool across = paperHeight > paperWidth;
  const int along = across ? paperHeight : paperWidth, side = across ? paperWidth : paperHeight;
  const int step = std::max(1, side / 32), middle = side / 2;
  OnPaper strip;
  strip.width = along;
  strip.height = lines;
  const std::size_t lineBytes = static_cast<std::size_t>(along) * 3;
  strip.bgr.assign(lineBytes * static_cast<std::size_t>(lines), 0xFF);
  int at[kQuickLines];  // each line's row or column of the picture, -1 off it
  for (int i = 0; i < lines; ++i) {
    at[i] = middle + (i - lines / 2) * step - kMargin;
    if (at[i] >= (across ? w : h)) at[i] = -1;
  }
  unsigned char* const first = strip.bgr.data() + kMargin * 3;
  if (!across) {
    for (int i = 0; i < lines; ++i)
      if (at[i] >= 0) std::memcpy(first + i * lineBytes, picture.ScanLine(at[i]), static_cast<std::size_t>(w) * 3);
  } else {
    // Down each column: a pixel from every row, a row's stride apart.
    const unsigned char* const top = picture.ScanLine(0);
    const std::ptrdiff_t stride = h > 1 ? picture.ScanLine(1) - top : 0;
    for (int i = 0; i < lines; ++i) {
      if (at[i] < 0) continue;
      const unsigned char* from = top + static_cast<std::size_t>(at[i]) * 3;
      unsigned char* to = first + static_cast<std::size_t>(i) * lineBytes;
      for (int y = 0; y < h; ++y, from += stride, to += 3) to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  }
  return strip;
}

// The thorough read is the one the verdicts were first settled with; the
// quick one reads the strip with a fixed threshold and nothing more.
std::string Read(const OnPaper& paper, bool thorough) {
  const ZXing::ImageView image(paper.bgr.data(), paper.width, paper.height, ZXing::ImageFormat::BGR, paper.width * 3,
                               3);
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
  if (!result.isValid()) return {};
  // An EAN-13's content is its digits: taken as they are, without the
  // character set conversion of text() (a third of a quick read's time).
  const ZXing::ByteArray& bytes = result.bytes();
  if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= '0' && b <= '9'; }))
    return std::string(bytes.begin(), bytes.end());
  return result.text();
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
  const TBitmap& bgr = In24Bit(picture, flat);
  // The three middle lines first: where two agree (nearly always), the other
  // twelve were never needed.
  for (const int lines : {3, kQuickLines})
    if (std::string text = Read(QuickStrip(bgr, lines), false); !text.empty()) return text;
  return Read(PutOnPaper(bgr), true);
}

std::string DecodeEan13Thorough(const TBitmap& picture) {
  if (picture.Empty()) return {};
  TBitmap flat;
  return Read(PutOnPaper(In24Bit(picture, flat)), true);
}
