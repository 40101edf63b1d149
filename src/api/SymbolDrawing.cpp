// SPDX-License-Identifier: Apache-2.0
// The window's picture or the print layout, as the command line chooses.
#include "api/SymbolDrawing.h"

#include <algorithm>
#include <string_view>

#include "api/Drawings.h"
#include "formats/PictureEncoders.h"
#include "platform/Bitmap.h"
#include "symbol/RetailCode.h"

namespace api {
namespace {

bool IsWindowPicture(const quillorin::Symbol& s, const formats::Drawing& o, formats::PictureFormat format) {
  return s.Type() == quillorin::SymbolType::Ean13 && s.AddOn().empty() && !o.PrintLayout() &&
         !formats::IsVector(format);
}

// The code as the layers know it, from what the symbol keeps of it.
RetailCode RetailCodeOf(const quillorin::Symbol& s) {
  RetailCode code;
  code.type = InternalType(s.Type());
  code.digits = s.Digits();
  code.checkDigitAdded = s.CheckDigitAdded();
  code.foundCheckDigit = s.CheckDigit();
  code.expectedCheckDigit = s.ExpectedCheckDigit();
  code.upcA = s.UpcA();
  code.caption = s.Caption();
  return code;
}

formats::PrintSymbol Describe(const quillorin::Symbol& s, const formats::Drawing& o, formats::PictureFormat format) {
  if (s.Type() == quillorin::SymbolType::Ean13) return formats::DescribePrintSymbol(s.Digits(), s.AddOn(), o, format);
  return formats::DescribeRetailPrintSymbol(RetailCodeOf(s), s.AddOn(), o, format);
}

}  // namespace

std::vector<std::uint8_t> EncodeSymbol(const quillorin::Symbol& s, const formats::Drawing& o,
                                       formats::PictureFormat format) {
  if (IsWindowPicture(s, o, format)) return formats::EncodePicture(*formats::DrawWindowPicture(s.Digits(), o), format);
  const formats::PrintSymbol symbol = Describe(s, o, format);
  return formats::DrawDescription(symbol.description, symbol.module, o, format, formats::Seen::NotWanted).bytes;
}

formats::PrintPixels SymbolPixels(const quillorin::Symbol& s, const formats::Drawing& o) {
  constexpr formats::PictureFormat kPicture = formats::PictureFormat::Png;  // any format of pixels
  if (IsWindowPicture(s, o, kPicture)) {
    formats::PrintPixels pixels;
    pixels.picture = formats::DrawWindowPicture(s.Digits(), o);
    return pixels;
  }
  const formats::PrintSymbol symbol = Describe(s, o, kPicture);
  return formats::DrawPixels(symbol.description, symbol.module, o);
}

}  // namespace api
