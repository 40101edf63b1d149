// A real barcode reader (zxing-cpp) for pictures the routine drew.
#include "DecodeEan13.h"

// UTF-8 results rather than the older wide strings.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstring>
#include <vector>

#include "Bitmap.h"

std::string DecodeEan13(const TBitmap& picture) {
  if (picture.Empty()) return {};
  if (picture.PixelFormat() != pf24bit) {
    TBitmap flat;
    flat.Assign(picture);
    flat.SetPixelFormat(pf24bit);
    return DecodeEan13(flat);
  }
  // A white margin around the picture, as on paper: the symbol's left quiet
  // zone is narrower than the reader wants.
  constexpr int kMargin = 20;
  const int w = picture.Width() + 2 * kMargin, h = picture.Height() + 2 * kMargin;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  std::vector<unsigned char> bgr(rowBytes * static_cast<std::size_t>(h), 0xFF);
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(&bgr[static_cast<std::size_t>(y + kMargin) * rowBytes + kMargin * 3], picture.ScanLine(y),
                static_cast<std::size_t>(picture.Width()) * 3);
  ZXing::ImageView image(bgr.data(), w, h, ZXing::ImageFormat::BGR);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  return result.isValid() ? result.text() : std::string();
}
