// SPDX-License-Identifier: Apache-2.0
#pragma once
// The print layout: a symbol described once, then drawn as pixels (BMP, PNG,
// at any module width and resolution) or as vector graphics (SVG, PDF, EPS)
// at an exact X-dimension.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/Drawing.h"
#include "formats/vector/VectorSymbol.h"
#include "symbol/RetailCode.h"
#include "symbol/SymbolDescription.h"

class TBitmap;

namespace formats {

// The module's size: whole pixels for pictures, exact millimetres for vector
// files; note is what to tell the user when --x-dim could not be met exactly.
struct ModuleSize {
  int pixels = 2;
  double millimetres = 25.4 * 2 / 96;
  std::string note;
};
ModuleSize ModuleSizeFor(const Drawing& drawing, PictureFormat format);

// Pixels per metre for a resolution: round(dpi / 0.0254).
int PixelsPerMetre(double dpi);

// The file of one code in the print-ready layout the options ask for, and
// the picture a scanner would see of it (for --verify). Code is a 13-digit
// code the caller has length-tested; AddOn "" or 2 or 5 digits. Raises what
// the drawing raises (EConvertError, EFontError, Exception).
// seen is the picture whenever the format is one; for a vector format only
// when it is Wanted (drawn at dpi, at least four pixels a module).
struct DrawnFile {
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<TBitmap> seen;
};
enum class Seen { NotWanted, Wanted };
DrawnFile DrawPrintFile(const std::string& code, const std::string& addOn, const Drawing& drawing, PictureFormat format,
                        Seen seen);

// The same for a code of any retail type as ReadRetailCode gives it: its own
// quiet zones, guards and digit places; with --gs1 or --isbn-text an ISBN's
// or ISSN's caption above it, in OCR-B.
DrawnFile DrawRetailPrintFile(const RetailCode& code, const std::string& addOn, const Drawing& drawing,
                              PictureFormat format, Seen seen);

// A described symbol in the format, at the module size, turned, coloured
// and inverted as the options say.
DrawnFile DrawDescription(const SymbolDescription& description, const ModuleSize& module, const Drawing& drawing,
                          PictureFormat format, Seen seen);

// The symbol DrawPrintFile and DrawRetailPrintFile draw, before it is drawn:
// its description and the module's size for the format.
struct PrintSymbol {
  SymbolDescription description;
  ModuleSize module;
};
PrintSymbol DescribePrintSymbol(const std::string& code, const std::string& addOn, const Drawing& drawing,
                                PictureFormat format);
PrintSymbol DescribeRetailPrintSymbol(const RetailCode& code, const std::string& addOn, const Drawing& drawing,
                                      PictureFormat format);

// A described symbol as pixels, as a BMP or PNG of it holds them: turned,
// coloured and inverted, on the background (on white where transparent).
// With transparency rgba is the picture's red, green, blue and alpha rows
// as the PNG has them (alpha from where the background shows through),
// else empty.
struct PrintPixels {
  std::unique_ptr<TBitmap> picture;
  std::vector<std::uint8_t> rgba;
};
PrintPixels DrawPixels(const SymbolDescription& description, const ModuleSize& module, const Drawing& drawing);

// The window's own picture of a 13-character code, as CreateEan13Bitmap
// draws it with the drawing's bar colour, font size, angle, fill colour and
// inversion, without the clipboard and without testing the check digit (ask
// CheckEan13CheckDigit). nullptr for a code of another length; raises what
// the routine raises.
std::unique_ptr<TBitmap> DrawWindowPicture(const std::string& code, const Drawing& drawing);

// How a vector file draws at moduleMillimetres: turned, coloured and
// inverted as the drawing says.
VectorStyle VectorStyleFor(const Drawing& drawing, double moduleMillimetres);

// The layout the options ask for at an X of moduleMillimetres. Raises
// EFontError for --gs1 when its font is not installed.
SymbolStyle SymbolStyleFor(const Drawing& drawing, double moduleMillimetres);

// The family --gs1 draws its digits in, and the package that has it.
constexpr const char* kGs1FontFamily = "OCR B";
constexpr const char* kGs1FontPackage = "fonts-ocr-b";

}  // namespace formats
