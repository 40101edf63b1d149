// SPDX-License-Identifier: Apache-2.0
// A symbol's picture as grey or RGBA rows, and rows read back by the reader.
#include <quillorin/errors.hpp>
#include <quillorin/pixels.hpp>

#include "api/Drawings.h"
#include "api/SymbolDrawing.h"
#include "api/Translate.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"

namespace quillorin {
namespace {

std::uint8_t Luminance(int red, int green, int blue) {
  return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

std::size_t BytesPerPixel(PixelLayout layout) { return layout == PixelLayout::Grey ? 1 : 4; }

// The picture's rows in the layout; rgba, where there is one, carries the alpha.
Pixels FromPicture(const TBitmap& picture, const std::vector<std::uint8_t>& rgba, PixelLayout layout) {
  Pixels p;
  p.width = picture.Width();
  p.height = picture.Height();
  p.layout = layout;
  p.stride = static_cast<std::size_t>(p.width) * BytesPerPixel(layout);
  p.data.resize(p.stride * static_cast<std::size_t>(p.height));
  const int step = picture.BytesPerPixel();
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* in = picture.ScanLine(y);
    std::uint8_t* out = p.data.data() + static_cast<std::size_t>(y) * p.stride;
    if (layout == PixelLayout::Grey && !rgba.empty()) {
      const std::uint8_t* q = rgba.data() + static_cast<std::size_t>(y) * p.width * 4;
      const auto overWhite = [](int colour, int alpha) { return (colour * alpha + 255 * (255 - alpha) + 127) / 255; };
      for (int x = 0; x < p.width; ++x, q += 4)
        out[x] = Luminance(overWhite(q[0], q[3]), overWhite(q[1], q[3]), overWhite(q[2], q[3]));
    } else if (layout == PixelLayout::Grey) {
      for (int x = 0; x < p.width; ++x, in += step) out[x] = Luminance(in[2], in[1], in[0]);
    } else if (!rgba.empty()) {
      std::copy_n(rgba.data() + static_cast<std::size_t>(y) * p.stride, p.stride, out);
    } else {
      for (int x = 0; x < p.width; ++x, in += step, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 255;
      }
    }
  }
  return p;
}

// The pixels on white paper, as a picture the reader takes.
std::unique_ptr<TBitmap> ToPicture(const Pixels& p) {
  const std::size_t bpp = BytesPerPixel(p.layout);
  if (p.width <= 0 || p.height <= 0)
    throw Error("pixels of " + std::to_string(p.width) + " x " + std::to_string(p.height) + ": nothing to read");
  const std::size_t row = static_cast<std::size_t>(p.width) * bpp;
  if (p.stride < row)
    throw Error("pixels' stride " + std::to_string(p.stride) + " is less than a row of " + std::to_string(row) +
                " bytes");
  const std::size_t needed = p.stride * (static_cast<std::size_t>(p.height) - 1) + row;
  if (p.data.size() < needed)
    throw Error("pixels' data holds " + std::to_string(p.data.size()) + " bytes, " + std::to_string(p.width) + " x " +
                std::to_string(p.height) + " at a stride of " + std::to_string(p.stride) + " needs " +
                std::to_string(needed));
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  picture->SetSize(p.width, p.height);
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* in = p.data.data() + static_cast<std::size_t>(y) * p.stride;
    std::uint8_t* out = picture->ScanLine(y);
    for (int x = 0; x < p.width; ++x, out += 3, in += bpp) {
      if (p.layout == PixelLayout::Grey) {
        out[0] = out[1] = out[2] = in[0];
        continue;
      }
      const int alpha = in[3];
      for (int k = 0; k < 3; ++k)  // R, G, B over white in; B, G, R out
        out[2 - k] = static_cast<std::uint8_t>((in[k] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return picture;
}

std::optional<SymbolType> ReadFormat(const std::string& format) {
  if (format == "EAN-13") return SymbolType::Ean13;
  if (format == "EAN-8") return SymbolType::Ean8;
  if (format == "UPC-A") return SymbolType::UpcA;
  if (format == "UPC-E") return SymbolType::UpcE;
  return std::nullopt;
}

}  // namespace

Pixels Draw(const Symbol& symbol, const DrawOptions& options, PixelLayout layout) {
  return api::Translated([&] {
    const formats::Drawing drawing = api::DrawingOf(options, Format::Png);
    const formats::PrintPixels drawn = api::SymbolPixels(symbol, drawing);
    Pixels p = FromPicture(*drawn.picture, drawn.rgba, layout);
    p.dpi = drawing.Dpi();
    return p;
  });
}

std::optional<Reading> ReadPixels(const Pixels& pixels) {
  return api::Translated([&]() -> std::optional<Reading> {
    const DecodedRetail got = modules::Reader().decodeRetail(*ToPicture(pixels));
    const auto type = ReadFormat(got.format);
    if (!type) return std::nullopt;
    return Reading{*type, got.text, got.addOn};
  });
}

bool ScansAs(const Pixels& pixels, const Symbol& symbol) {
  const std::optional<Reading> read = ReadPixels(pixels);
  if (!read || read->addOn != symbol.AddOn()) return false;
  if (read->digits == symbol.Digits()) return true;
  // A leading 0 makes an EAN-13 symbol a UPC-A one, which the reader may name so.
  return read->type == SymbolType::UpcA && symbol.Digits() == "0" + read->digits;
}

}  // namespace quillorin
