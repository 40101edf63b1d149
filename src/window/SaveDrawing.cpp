// SPDX-License-Identifier: Apache-2.0
// Saving the shown drawing: pixels as they are shown, vector files from the
// same symbol description the picture was drawn from.
#include "window/SaveDrawing.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cctype>

#include "formats/vector/VectorSymbol.h"
#include "platform/BmpFile.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"
#include "platform_qt/QtPicture.h"
#include "symbol/Ean13.h"
#include "symbol/SymbolDescription.h"

namespace {

std::vector<std::uint8_t> PngBytes(const TBitmap& shown) {
  QImage image = ToQImage(shown);
  image.setDotsPerMeterX(kBmpPixelsPerMetre);  // as the BMP: the picture's size on screen
  image.setDotsPerMeterY(kBmpPixelsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    throw Exception("Cannot encode the picture as PNG");
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> VectorBytes(const TShownDrawing& d, VectorFormat format) {
  VectorStyle style;  // two pixels a module at 96 dpi, as shown
  style.angle = d.Angle;
  style.ink = d.BarColor;
  style.fill = d.FillColor;
  const std::string pattern = BuildModulePattern(d.Code);
  return WriteVectorSymbol(DescribeSymbol(pattern, d.Code, WindowStyle(d.FontSize)), style, format);
}

}  // namespace

std::optional<TSaveFormat> SaveFormatFor(const std::string& name) {
  const auto dot = name.rfind('.'), slash = name.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return TSaveFormat::Png;
  if (ext == "bmp") return TSaveFormat::Bmp;
  if (ext == "svg") return TSaveFormat::Svg;
  if (ext == "pdf") return TSaveFormat::Pdf;
  return std::nullopt;
}

std::vector<std::uint8_t> SavedDrawingBytes(const TBitmap& shown, const TShownDrawing& drawing, TSaveFormat format) {
  switch (format) {
    case TSaveFormat::Png: return PngBytes(shown);
    case TSaveFormat::Bmp: return EncodeBmp(shown);
    case TSaveFormat::Svg: return VectorBytes(drawing, VectorFormat::Svg);
    case TSaveFormat::Pdf: break;
  }
  return VectorBytes(drawing, VectorFormat::Pdf);
}

std::string DrawingSvg(const TShownDrawing& drawing) {
  const std::vector<std::uint8_t> bytes = VectorBytes(drawing, VectorFormat::Svg);
  return std::string(bytes.begin(), bytes.end());
}

void SaveDrawing(const std::string& name, const TBitmap& shown, const TShownDrawing& drawing) {
  const auto format = SaveFormatFor(name);
  if (!format) throw Exception("Cannot save " + name + ": give it the extension .png, .bmp, .svg or .pdf");
  const std::vector<std::uint8_t> bytes = SavedDrawingBytes(shown, drawing, *format);
  // The dialog is the window's own: its errors name the file and the
  // system's reason, as the command-line tool's do.
  const auto because = [](const Exception& e) { return e.Reason().empty() ? std::string() : ": " + e.Reason(); };
  try {
    WriteFileReplacing(name, bytes);
  } catch (const EFCreateError& e) {
    throw EFCreateError(e.Message() + because(e), e.SystemError());
  } catch (const EWriteError& e) { throw EWriteError(e.Message() + " writing " + name + because(e), e.SystemError()); }
}
