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
// files; note is what to tell the user when --x-dim or --bwr could not be met
// exactly. The bars' reduction likewise: whole pixels, or exact millimetres.
struct ModuleSize {
  int pixels = 2;
  double millimetres = 25.4 * 2 / 96;
  int reductionPixels = 0;
  double reductionMillimetres = 0;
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

// A 2D code's file: its modules inside their quiet zone, its text beneath
// (unless --no-text) in the layout's family, OCR B with --gs1. symbol, when
// given, receives the modules drawn. Raises what the drawing raises and
// ECodeError when the data fits no symbol.
DrawnFile DrawMatrixPrintFile(const MatrixCode& code, const Drawing& drawing, PictureFormat format, Seen seen,
                              MatrixSymbol* symbol = nullptr);

// A dual label's two halves: the linear code, and the 2D code of its GTIN-14
// and the drawing's extraAis (a QR Code: a Digital Link URI, under GS1's
// resolver unless the drawing names a prefix).
struct DualCode {
  RetailCode code;
  std::string addOn;
  MatrixCode matrix;
  MatrixRequest request;
};

// Raises gs1::Gs1Error for GS1 data that breaks a rule, ECodeError for a
// code of another type than EAN-13, UPC-A and EAN-8 or not of its type.
DualCode DualCodeOf(RetailType type, const std::string& code, const std::string& addOn, const Drawing& drawing);

// Where the dual label puts its 2D symbol, in the description's modules
// (the linear symbol's): its modules start at (left, top), each size wide.
struct DualPlacement {
  double left = 0, top = 0, size = 1;
  MatrixSymbol symbol;
};

// The 2D symbol's module beside a linear one: 1.5 times the linear X, as GS1
// asks of 2D symbols read by the same scanners; for pictures, the nearest
// whole number of pixels.
double DualModuleRatio(const ModuleSize& module, PictureFormat format);

// The dual label: code's linear symbol as DrawRetailPrintFile draws it, and
// right of it, each in its own quiet zone, matrix's 2D symbol at
// DualModuleRatio times its X, tops level, with its text beneath. One
// picture or one vector file. Raises what both drawings raise.
DrawnFile DrawDualPrintFile(const RetailCode& code, const std::string& addOn, const MatrixCode& matrix,
                            const MatrixRequest& request, const Drawing& drawing, PictureFormat format, Seen seen,
                            DualPlacement* placement = nullptr);

// The same as a description, at module (for sheets and the report).
SymbolDescription DescribeDualLabel(const RetailCode& code, const std::string& addOn, const MatrixCode& matrix,
                                    const MatrixRequest& request, const Drawing& drawing, const ModuleSize& module,
                                    PictureFormat format, DualPlacement* placement = nullptr);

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
