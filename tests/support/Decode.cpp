#include "Decode.h"

// UTF-8 results rather than the older wide strings.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <vector>

#include "Bitmap.h"

std::string DecodeEan13(const TBitmap& picture) {
  if (picture.Empty()) return {};
  // A white margin around the picture, as on paper: the symbol's left quiet
  // zone is narrower than the reader wants.
  constexpr int kMargin = 20;
  const int w = picture.Width() + 2 * kMargin, h = picture.Height() + 2 * kMargin;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3, 0xFF);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixel(x, y);
      unsigned char* p = &rgb[(static_cast<std::size_t>(y + kMargin) * w + x + kMargin) * 3];
      p[0] = GetRValue(c);
      p[1] = GetGValue(c);
      p[2] = GetBValue(c);
    }
  ZXing::ImageView image(rgb.data(), w, h, ZXing::ImageFormat::RGB);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  return result.isValid() ? result.text() : std::string();
}
