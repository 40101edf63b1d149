// SPDX-License-Identifier: Apache-2.0
// zxing-cpp asked to read the add-on symbol as well as the main one.
#include "reader/DecodeWithAddOn.h"

#include <ZXing/GTIN.h>
#include "reader/ThoroughRead.h"  // before GTIN.h: it sets ZXing's text encoding

#include "platform/Bitmap.h"

std::string DecodeEan13WithAddOn(const TBitmap& source) {
  if (source.Empty()) return {};
  const ZXing::Result result = ReadThoroughlyWithAddOn(source, ZXing::BarcodeFormat::EAN13);
  if (!result.isValid()) return {};
  std::string text = result.text();
  const std::string addOn = ZXing::GTIN::EanAddOn(result);
  text = text.substr(0, 13);
  return addOn.empty() ? text : text + "+" + addOn;
}
