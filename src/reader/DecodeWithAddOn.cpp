// zxing-cpp asked to read the add-on symbol as well as the main one.
#include "DecodeWithAddOn.h"

#define ZX_USE_UTF8 1
#include <ZXing/GTIN.h>
#include <ZXing/ReadBarcode.h>

#include <cstring>
#include <vector>

#include "Bitmap.h"

std::string DecodeEan13WithAddOn(const TBitmap& source) {
  if (source.Empty()) return {};
  TBitmap flat;
  flat.Assign(source);
  flat.SetPixelFormat(pf24bit);
  // A white margin around the picture, as on paper.
  constexpr int kMargin = 20;
  const int w = flat.Width() + 2 * kMargin, h = flat.Height() + 2 * kMargin;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  std::vector<unsigned char> bgr(rowBytes * static_cast<std::size_t>(h), 0xFF);
  for (int y = 0; y < flat.Height(); ++y)
    std::memcpy(&bgr[static_cast<std::size_t>(y + kMargin) * rowBytes + kMargin * 3], flat.ScanLine(y),
                static_cast<std::size_t>(flat.Width()) * 3);
  ZXing::ImageView image(bgr.data(), w, h, ZXing::ImageFormat::BGR);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  if (!result.isValid()) return {};
  std::string text = result.text();
  const std::string addOn = ZXing::GTIN::EanAddOn(result);
  text = text.substr(0, 13);
  return addOn.empty() ? text : text + "+" + addOn;
}
