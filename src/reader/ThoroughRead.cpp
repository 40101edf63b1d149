// SPDX-License-Identifier: Apache-2.0
// The thorough read with add-ons, shared by the readers that report them.
#include "reader/ThoroughRead.h"

#include <cstring>
#include <vector>

#include "platform/Bitmap.h"

ZXing::Result ReadThoroughlyWithAddOn(const TBitmap& source, ZXing::BarcodeFormats formats) {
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
  hints.setFormats(formats);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  return ZXing::ReadBarcode(image, hints);
}
