// SPDX-License-Identifier: Apache-2.0
// The print-ready path: layout from the options, pixels or vector, and the
// transparent PNG (the symbol drawn on white and on black: the difference is
// its coverage).
#include "formats/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/LibpngFile.h"
#include "formats/PictureEncoders.h"
#include "gs1/DigitalLink.h"
#include "gs1/Validation.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/FontRaster.h"
#include "platform/PlainText.h"
#include "platform/SysUtils.h"
#include "symbol/Ean13.h"
#include "symbol/MatrixDescription.h"
#include "symbol/RetailDescription.h"
#include "symbol/SymbolRaster.h"
#include "symbol/barcod.h"

namespace formats {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kGs1NominalX = 0.330;       // 100% magnification
constexpr double kGs1NominalHeight = 69.24;  // the data bars, in modules (22.85 mm at 100%)
// EAN-8's data bars, in modules (18.23 mm at 100%).
constexpr double kGs1NominalEan8Height = 55.24;

// The data bars' GS1 height for a type: EAN-8's are shorter, UPC's are EAN-13's.
double NominalBarHeight(RetailType type) {
  return type == RetailType::Ean8 ? kGs1NominalEan8Height : kGs1NominalHeight;
}

// --gs1 stands or falls with OCR-B: fontconfig quietly offers another family
// for a missing one, so the family it matched is checked.
void RequireGs1Font(const char* option = "--gs1") {
  const FontFaceInfo face = FindFontFace(kGs1FontFamily);
  if (face.family != kGs1FontFamily)
    throw EFontError(std::string(option) + " draws its digits in \"" + kGs1FontFamily + "\", which is not installed (" +
                     "Debian package " + kGs1FontPackage + "); fontconfig offers \"" + face.family + "\" instead");
}

SymbolStyle StyleFor(const Drawing& o, double moduleMillimetres, double nominalHeight = kGs1NominalHeight) {
  const double height = o.barHeight ? *o.barHeight / moduleMillimetres : 0;
  SymbolStyle style;
  if (o.gs1) {
    RequireGs1Font();
    style = Gs1Style(o.barHeight ? height : nominalHeight, kGs1FontFamily);
  } else {
    style = WindowStyle(o.fontSize);
    if (o.quietZones) {
      style.quietLeft = 11;
      style.quietRight = 7;
    }
    if (o.barHeight) style.barHeight = height;
  }
  style.text = !o.noText;
  return style;
}

// --- PNG with an alpha channel ------------------------------------------

// onWhite and onBlack: the same drawing on the two backgrounds. Where they
// differ the background shows through: alpha = 255 - (white - black), and
// the colour is what the black one holds, undone from its coverage.
std::vector<std::uint8_t> TransparentRgba(const TBitmap& onWhite, const TBitmap& onBlack, bool invert) {
  const int w = onWhite.Width(), h = onWhite.Height();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t *white = onWhite.ScanLine(y), *black = onBlack.ScanLine(y);
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, white += 3, black += 3, out += 4) {
      int gap = 0;
      for (int k = 0; k < 3; ++k) gap = std::max(gap, white[k] - black[k]);
      const int alpha = 255 - std::clamp(gap, 0, 255);
      for (int k = 0; k < 3; ++k) {  // B, G, R in; R, G, B out
        const int colour = alpha == 0 ? 0 : std::min(255, (black[k] * 255 + alpha / 2) / alpha);
        out[2 - k] = static_cast<std::uint8_t>(invert ? 255 - colour : colour);
      }
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return rgba;
}

// Told before any pixel is drawn: drawing, turning and encoding hold a
// picture several times over, so that a picture at the limit already takes
// about a gigabyte on the way.
constexpr long long kMaxPicturePixels = 64LL << 20;

void RequirePictureSize(const SymbolDescription& d, const Drawing& o, int pixels) {
  const double angle = static_cast<double>(o.angle);
  if (!std::isfinite(angle)) return;  // the turn itself says what is wrong with it
  const TTurnedSize size = RotatedSize(ModulesToPixels(d.width, pixels), ModulesToPixels(d.height, pixels), angle);
  if (size.Width * size.Height > kMaxPicturePixels)
    throw EInvalidGraphic("the picture would be " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                          " pixels, more than the 64 megapixels a picture may have; draw it smaller (--module, "
                          "--x-dim, --dpi) or as a vector file (svg, pdf, eps)");
}

std::unique_ptr<TBitmap> Pixels(const SymbolDescription& d, const Drawing& o, const ModuleSize& module,
                                TColor background) {
  auto picture = RasteriseSymbol(d, module.pixels, o.barColor, background, module.reductionPixels);
  RotateBitmap(*picture, o.fillColor, static_cast<double>(o.angle));
  return picture;
}

VectorFormat VectorFormatOf(PictureFormat format) {
  return format == PictureFormat::Svg   ? VectorFormat::Svg
         : format == PictureFormat::Pdf ? VectorFormat::Pdf
                                        : VectorFormat::Eps;
}

}  // namespace

int PixelsPerMetre(double dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

ModuleSize ModuleSizeFor(const Drawing& o, PictureFormat format) {
  ModuleSize size;
  size.pixels = o.ModulePixels();
  if (o.xDimension && IsVector(format)) {
    size.millimetres = *o.xDimension;
    size.reductionMillimetres = o.BarReductionMillimetres(size.millimetres);
    return size;
  }
  if (o.xDimension) {
    const double wanted = *o.xDimension * o.Dpi() / kMillimetresPerInch;
    size.pixels = std::max(1, static_cast<int>(std::lround(wanted)));
  }
  size.millimetres = size.pixels * kMillimetresPerInch / o.Dpi();
  if (o.xDimension && std::fabs(size.millimetres - *o.xDimension) > 0.0005)
    size.note = "--x-dim " + Fixed(*o.xDimension, 3) + " mm is " +
                Fixed(*o.xDimension * o.Dpi() / kMillimetresPerInch, 2) + " pixels at " + Fixed(o.Dpi(), 0) +
                " dpi: drawn at " + std::to_string(size.pixels) +
                " pixels per module, X = " + Fixed(size.millimetres, 3) + " mm (" +
                Fixed(100 * size.millimetres / kGs1NominalX, 0) + "%)";
  if (IsVector(format)) {
    size.reductionMillimetres = o.BarReductionMillimetres(size.millimetres);
    return size;
  }
  if (o.barReduction == 0) return size;
  // A picture narrows its bars by whole pixels: the nearest to what was asked.
  const double wanted =
      o.barReductionOfX ? o.barReduction * size.pixels / 100 : o.barReduction * o.Dpi() / kMillimetresPerInch;
  size.reductionPixels = static_cast<int>(std::lround(wanted));
  size.reductionMillimetres = size.reductionPixels * kMillimetresPerInch / o.Dpi();
  if (std::fabs(size.reductionMillimetres - o.BarReductionMillimetres(size.millimetres)) > 0.0005) {
    if (!size.note.empty()) size.note += "; ";
    size.note += "--bwr " + (o.barReductionOfX ? Shortest(o.barReduction, 3) + "% of X (" : std::string()) +
                 Fixed(o.BarReductionMillimetres(size.millimetres), 3) + " mm" + (o.barReductionOfX ? ")" : "") +
                 " is " + Fixed(wanted, 2) + " pixels at " + Fixed(o.Dpi(), 0) + " dpi: bars drawn " +
                 std::to_string(size.reductionPixels) + (size.reductionPixels == 1 ? " pixel" : " pixels") +
                 " narrower, " + Fixed(size.reductionMillimetres, 3) + " mm";
  }
  return size;
}

PrintSymbol DescribePrintSymbol(const std::string& code, const std::string& addOn, const Drawing& o,
                                PictureFormat format) {
  const std::string pattern = BuildModulePattern(code);
  PrintSymbol symbol;
  symbol.module = ModuleSizeFor(o, format);
  symbol.description = DescribeSymbol(pattern, code, StyleFor(o, symbol.module.millimetres), addOn);
  return symbol;
}

PrintSymbol DescribeRetailPrintSymbol(const RetailCode& code, const std::string& addOn, const Drawing& o,
                                      PictureFormat format) {
  PrintSymbol symbol;
  symbol.module = ModuleSizeFor(o, format);
  SymbolStyle style = StyleFor(o, symbol.module.millimetres, NominalBarHeight(code.type));
  const bool caption = (o.gs1 || o.isbnText) && !code.caption.empty();
  if (caption && !o.gs1) {
    RequireGs1Font("--isbn-text");
    style.fontFamily = kGs1FontFamily;
  }
  symbol.description = DescribeRetailSymbol(BuildRetailPattern(code), style, addOn, caption);
  return symbol;
}

DrawnFile DrawPrintFile(const std::string& code, const std::string& addOn, const Drawing& o, PictureFormat format,
                        Seen seen) {
  const PrintSymbol symbol = DescribePrintSymbol(code, addOn, o, format);
  return DrawDescription(symbol.description, symbol.module, o, format, seen);
}

DrawnFile DrawRetailPrintFile(const RetailCode& code, const std::string& addOn, const Drawing& o, PictureFormat format,
                              Seen seen) {
  const PrintSymbol symbol = DescribeRetailPrintSymbol(code, addOn, o, format);
  return DrawDescription(symbol.description, symbol.module, o, format, seen);
}

PrintPixels DrawPixels(const SymbolDescription& d, const ModuleSize& module, const Drawing& o) {
  PrintPixels pixels;
  pixels.picture = Pixels(d, o, module, o.transparent ? clWhite : o.background);
  if (o.transparent) {
    const auto onBlack = Pixels(d, o, module, clBlack);
    pixels.rgba = TransparentRgba(*pixels.picture, *onBlack, o.invert);
  }
  if (o.invert) InvertBitmap(*pixels.picture);
  return pixels;
}

DrawnFile DrawMatrixPrintFile(const MatrixCode& code, const Drawing& o, PictureFormat format, Seen seen,
                              MatrixSymbol* symbol) {
  const ModuleSize module = ModuleSizeFor(o, format);
  const MatrixSymbol encoded = EncodeMatrixCode(code, o.matrix);
  DrawnFile file = DrawDescription(
      DescribeMatrixSymbol(encoded.matrix, encoded.quietZone, code.text, StyleFor(o, module.millimetres)), module, o,
      format, seen);
  if (symbol) *symbol = encoded;
  return file;
}

DualCode DualCodeOf(RetailType type, const std::string& text, const std::string& addOn, const Drawing& o) {
  if (type != RetailType::Ean13 && type != RetailType::UpcA && type != RetailType::Ean8)
    throw ECodeError(std::string("--with-2d takes EAN-13, UPC-A and EAN-8 codes, not ") + RetailTypeTitle(type));
  DualCode dual;
  dual.code = ReadRetailCode(type, text);
  dual.addOn = addOn;
  std::vector<gs1::Element> elements{{"01", std::string(14 - dual.code.digits.size(), '0') + dual.code.digits}};
  elements.insert(elements.end(), o.extraAis.begin(), o.extraAis.end());
  gs1::ValidateElements(elements);
  dual.request = o.matrix;
  if (*o.with2d == MatrixType::Qr && !dual.request.digitalLink) dual.request.digitalLink = gs1::kGs1Resolver;
  dual.matrix = MatrixCodeOf(*o.with2d, std::move(elements), dual.request);
  return dual;
}

double DualModuleRatio(const ModuleSize& module, PictureFormat format) {
  constexpr double kRatio = 1.5;
  if (IsVector(format)) return kRatio;
  return std::max(1.0, std::round(kRatio * module.pixels)) / module.pixels;
}

SymbolDescription DescribeDualLabel(const RetailCode& code, const std::string& addOn, const MatrixCode& matrix,
                                    const MatrixRequest& request, const Drawing& o, const ModuleSize& module,
                                    PictureFormat format, DualPlacement* placement) {
  SymbolStyle style = StyleFor(o, module.millimetres, NominalBarHeight(code.type));
  const bool caption = (o.gs1 || o.isbnText) && !code.caption.empty();
  SymbolDescription d = DescribeRetailSymbol(BuildRetailPattern(code), style, addOn, caption);
  const MatrixSymbol symbol = EncodeMatrixCode(matrix, request);
  // The 2D half in its own modules, then scaled into the linear one's and
  // moved right of it, on a whole module so that its own fall on whole pixels.
  const SymbolDescription m = DescribeMatrixSymbol(symbol.matrix, symbol.quietZone, matrix.text, style);
  const double k = DualModuleRatio(module, format), left = std::ceil(d.width);
  for (const SymbolBar& bar : m.bars)
    d.bars.push_back({left + bar.x * k, bar.top * k, bar.width * k, bar.height * k, false});
  for (SymbolText t : m.texts) {
    t.x = left + t.x * k;
    t.y *= k;
    t.size = m.fontEm * k / d.fontEm;
    d.texts.push_back(t);
  }
  d.width = left + m.width * k;
  d.height = std::max(d.height, m.height * k);
  if (placement) {
    placement->left = left + (m.quietLeft) * k;
    placement->top = symbol.quietZone * k;
    placement->size = k;
    placement->symbol = symbol;
  }
  return d;
}

DrawnFile DrawDualPrintFile(const RetailCode& code, const std::string& addOn, const MatrixCode& matrix,
                            const MatrixRequest& request, const Drawing& o, PictureFormat format, Seen seen,
                            DualPlacement* placement) {
  const ModuleSize module = ModuleSizeFor(o, format);
  return DrawDescription(DescribeDualLabel(code, addOn, matrix, request, o, module, format, placement), module, o,
                         format, seen);
}

DrawnFile DrawDescription(const SymbolDescription& d, const ModuleSize& module, const Drawing& o, PictureFormat format,
                          Seen seen) {
  DrawnFile file;
  if (IsVector(format)) {
    const VectorStyle style = VectorStyleFor(o, module.millimetres);
    file.bytes = modules::Vector().writeVectorSymbol(d, style, VectorFormatOf(format));
    // Read back as printed at --dpi, but never coarser than four pixels a
    // module: a vector file has no resolution of its own.
    if (seen == Seen::Wanted)
      file.seen = modules::Vector().rasteriseVectorSymbol(
          d, style, std::max(o.Dpi(), 4 * kMillimetresPerInch / module.millimetres));
    return file;
  }
  RequirePictureSize(d, o, module.pixels);
  const int ppm = PixelsPerMetre(o.Dpi());
  PrintPixels pixels = DrawPixels(d, module, o);
  file.seen = std::move(pixels.picture);
  if (o.transparent) {
    const int w = file.seen->Width();
    file.bytes = WriteLibpngFile(pixels.rgba.data(), static_cast<std::ptrdiff_t>(w) * 4, w, file.seen->Height(),
                                 LibpngRows::Rgba, ppm);
  } else {
    file.bytes = EncodePicture(*file.seen, format, ppm);
  }
  return file;
}

std::unique_ptr<TBitmap> DrawWindowPicture(const std::string& code, const Drawing& o) {
  return CreateEan13Bitmap(code, o.barColor, o.fontSize, o.angle, o.fillColor, /*ToClipboard=*/false,
                           /*Validate=*/false, o.invert);
}

namespace {

PaintColour Inks(const Cmyk& inks) {
  PaintColour paint;
  paint.space = PaintColour::Space::Cmyk;
  paint.cmyk = inks;
  paint.rgb = RgbOfCmyk(inks);
  return paint;
}

// An RGB colour as it is painted: as it is, or as process inks.
PaintColour Painted(const Drawing& o, TColor colour, const std::optional<Cmyk>& given) {
  if (given) return Inks(*given);
  return o.processInks ? Inks(CmykOfRgb(colour)) : PaintColour(colour);
}

}  // namespace

VectorStyle VectorStyleFor(const Drawing& o, double moduleMillimetres) {
  VectorStyle style;
  style.moduleMillimetres = moduleMillimetres;
  style.barReductionMillimetres = o.BarReductionMillimetres(moduleMillimetres);
  style.angle = o.angle;
  style.ink = Painted(o, o.barColor, o.barInks);
  if (o.spotInk) {
    const Cmyk standIn = o.spotStandIn ? *o.spotStandIn : o.barInks ? *o.barInks : CmykOfRgb(o.barColor);
    style.ink = Inks(standIn);
    style.ink.space = PaintColour::Space::Spot;
    style.ink.spot = *o.spotInk;
  }
  style.background = Painted(o, o.background, o.backgroundInks);
  style.transparent = o.transparent;
  style.fill = Painted(o, o.fillColor, std::nullopt);
  style.invert = o.invert;
  return style;
}

SymbolStyle SymbolStyleFor(const Drawing& options, double moduleMillimetres) {
  return StyleFor(options, moduleMillimetres);
}

}  // namespace formats
