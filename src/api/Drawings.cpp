// SPDX-License-Identifier: Apache-2.0
// Options to the layers' drawing, with the command line's ranges and combinations.
#include "api/Drawings.h"

#include <cstdint>
#include <limits>
#include <quillorin/errors.hpp>
#include <string>

#include "platform/FontRaster.h"
#include "platform/PlainText.h"

namespace api {
namespace {

constexpr int kMaxModule = 64;  // pixels per module, as for --module
constexpr double kMaxDpi = 10000;
constexpr double kMaxMillimetres = 1000;

[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
  throw quillorin::OptionError("DrawOptions::" + field + ": " + why, field);
}

void RequireRange(const std::string& field, long value, long low, long high, const char* why = "") {
  if (value < low || value > high)
    Refuse(field,
           std::to_string(value) + " is out of range " + std::to_string(low) + ".." + std::to_string(high) + why);
}

double Positive(const std::string& field, double value, double high) {
  if (!(value > 0) || value > high)
    Refuse(field, Shortest(value, 6) + " is out of range (more than 0, at most " +
                      std::to_string(static_cast<long>(high)) + ")");
  return value;
}

// The sizes in points whose digits can be drawn, as for --font-size.
std::pair<int, int> DrawableFontSizes() {
  static const std::pair<int, int> sizes = [] {
    int low = 1;
    while (FontPixelsForPoints(low) < kMinFontPixels) ++low;
    int high = low;
    while (high < std::numeric_limits<std::int16_t>::max() && FontPixelsForPoints(high + 1) <= kMaxFontPixels) ++high;
    return std::pair{low, high};
  }();
  return sizes;
}

}  // namespace

formats::PictureFormat InternalFormat(quillorin::Format format) {
  switch (format) {
    case quillorin::Format::Bmp: break;
    case quillorin::Format::Png: return formats::PictureFormat::Png;
    case quillorin::Format::Svg: return formats::PictureFormat::Svg;
    case quillorin::Format::Pdf: return formats::PictureFormat::Pdf;
    case quillorin::Format::Eps: return formats::PictureFormat::Eps;
  }
  return formats::PictureFormat::Bmp;
}

RetailType InternalType(quillorin::SymbolType type) {
  switch (type) {
    case quillorin::SymbolType::Ean13: break;
    case quillorin::SymbolType::Ean8: return RetailType::Ean8;
    case quillorin::SymbolType::UpcA: return RetailType::UpcA;
    case quillorin::SymbolType::UpcE: return RetailType::UpcE;
    case quillorin::SymbolType::Isbn: return RetailType::Isbn;
    case quillorin::SymbolType::Issn: return RetailType::Issn;
  }
  return RetailType::Ean13;
}

quillorin::SymbolType PublicType(RetailType type) {
  switch (type) {
    case RetailType::Ean13: break;
    case RetailType::Ean8: return quillorin::SymbolType::Ean8;
    case RetailType::UpcA: return quillorin::SymbolType::UpcA;
    case RetailType::UpcE: return quillorin::SymbolType::UpcE;
    case RetailType::Isbn: return quillorin::SymbolType::Isbn;
    case RetailType::Issn: return quillorin::SymbolType::Issn;
  }
  return quillorin::SymbolType::Ean13;
}

TColor InternalColor(quillorin::Color c) { return RGB(c.red, c.green, c.blue); }

formats::Drawing DrawingOf(const quillorin::DrawOptions& o) {
  formats::Drawing d;
  d.barColor = InternalColor(o.bars);
  d.fillColor = InternalColor(o.fill);
  d.invert = o.invert;
  d.isbnText = o.isbnText;
  RequireRange("angle", o.angle, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
  d.angle = static_cast<std::int16_t>(o.angle);
  if (o.fontSize) {
    const auto [low, high] = DrawableFontSizes();
    RequireRange("fontSize", *o.fontSize, low, high, " (the sizes the digits can be drawn in)");
    d.fontSize = static_cast<std::int16_t>(*o.fontSize);
  }
  if (o.module) {
    RequireRange("module", *o.module, 1, kMaxModule);
    d.module = *o.module;
  }
  if (o.dpi) d.dpi = Positive("dpi", *o.dpi, kMaxDpi);
  if (o.xDimension) d.xDimension = Positive("xDimension", *o.xDimension, kMaxMillimetres);
  if (o.barHeight) d.barHeight = Positive("barHeight", *o.barHeight, kMaxMillimetres);
  d.quietZones = o.quietZones;
  d.gs1 = o.gs1;
  d.noText = o.noText;
  d.transparent = o.transparent;
  d.background = o.transparent ? clWhite : InternalColor(o.background);
  if (o.module && o.xDimension) Refuse("module", "give either module or xDimension, not both");
  if (o.isbnText && o.noText) Refuse("isbnText", "the caption is text: leave out noText");
  if (o.gs1 && o.fontSize) Refuse("fontSize", "gs1 sets the digits' size itself; leave out fontSize");
  return d;
}

formats::Drawing DrawingOf(const quillorin::DrawOptions& o, quillorin::Format format) {
  formats::Drawing d = DrawingOf(o);
  if (o.transparent && (format == quillorin::Format::Bmp || format == quillorin::Format::Eps))
    Refuse("transparent", "a transparent background needs a format with transparency (PNG, SVG or PDF)");
  return d;
}

}  // namespace api
