// SPDX-License-Identifier: Apache-2.0
// zxing-cpp asked for every retail format and for an add-on beside it.
#include "reader/DecodeRetail.h"

#include <ZXing/GTIN.h>
#include "reader/ThoroughRead.h"  // before GTIN.h: it sets ZXing's text encoding

#include "platform/Bitmap.h"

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
  const ZXing::Result result =
      ReadThoroughlyWithAddOn(source, ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 |
                                          ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::UPCE);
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
