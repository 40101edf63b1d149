// SPDX-License-Identifier: Apache-2.0
// Saving the shown drawing: pixels as they are shown, vector files from the
// same symbol description the picture was drawn from.
#include "window/SaveDrawing.h"

#include <algorithm>
#include <cctype>

#include "formats/PictureEncoders.h"
#include "formats/PrintLayout.h"
#include "platform/BmpFile.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

namespace {

// The drawing's parameters as the tool takes them: the window's picture, so
// that the vector files come out of the same layout as the tool's.
formats::Drawing AsDrawing(const TShownDrawing& d) {
  formats::Drawing drawing;
  drawing.barColor = d.BarColor;
  drawing.fontSize = d.FontSize;
  drawing.angle = d.Angle;
  drawing.fillColor = d.FillColor;
  return drawing;
}

std::vector<std::uint8_t> VectorBytes(const TShownDrawing& d, formats::PictureFormat format) {
  return formats::DrawPrintFile(d.Code, "", AsDrawing(d), format, formats::Seen::NotWanted).bytes;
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
    // The shown picture, at the resolution the BMP records (its size on screen).
    case TSaveFormat::Png: return formats::EncodePicture(shown, formats::PictureFormat::Png, kBmpPixelsPerMetre);
    case TSaveFormat::Bmp: return formats::EncodePicture(shown, formats::PictureFormat::Bmp, kBmpPixelsPerMetre);
    case TSaveFormat::Svg: return VectorBytes(drawing, formats::PictureFormat::Svg);
    case TSaveFormat::Pdf: break;
  }
  return VectorBytes(drawing, formats::PictureFormat::Pdf);
}

std::string DrawingSvg(const TShownDrawing& drawing) {
  const std::vector<std::uint8_t> bytes = VectorBytes(drawing, formats::PictureFormat::Svg);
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
