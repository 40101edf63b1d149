// zxing-cpp asked for every retail format and for an add-on beside it.
#include "DecodeRetail.h"

#define ZX_USE_UTF8 1
#include <ZXing/GTIN.h>
#include <ZXing/ReadBarcode.h>

#include <cstring>
#include <vector>

#include "Bitmap.h"

namespace {

struct FormatName {
  ZXing::BarcodeFormat format;
  const char* name;
};

constexpr FormatName kFormatNames[] = {
    {ZXing::BarcodeFormat::EAN13, "EAN-13"},
    {ZXing::BarcodeFormat::EAN8, "EAN-8"},
    {ZXing::BarcodeFormat::UPCA, "UPC-A"},
    {ZXing::BarcodeFormat::UPCE, "UPC-E"},
};

}  // namespace

DecodedRetail DecodeRetail(const TBitmap& source) {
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
  hints.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA |
                   ZXing::BarcodeFormat::UPCE);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  if (!result.isValid()) return {};
  DecodedRetail out;
  for (const auto& f : kFormatNames)
    if (result.format() == f.format) out.format = f.name;
  out.addOn = ZXing::GTIN::EanAddOn(result);
  out.text = result.text();
  // The text holds the add-on too, after a space.
  if (const auto space = out.text.find(' '); space != std::string::npos) out.text.resize(space);
  return out;
}
