// SPDX-License-Identifier: Apache-2.0
#pragma once
// The shown drawing saved as a file: the shown picture itself as PNG or BMP,
// or the same symbol drawn as SVG or PDF at the picture's size (two pixels a
// module at 96 dpi), through the one file writer every picture goes through.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Color.h"

// What the window last drew: the code as the field held it and the handler's parameters.
struct TShownDrawing {
  std::string Code;
  TColor BarColor = clBlack;
  std::int16_t FontSize = 10;
  std::int16_t Angle = 0;
  TColor FillColor = clBlack;
};

enum class TSaveFormat { Png, Bmp, Svg, Pdf };

// The format a file name's extension names (any case), or none.
std::optional<TSaveFormat> SaveFormatFor(const std::string& name);

// The file's bytes. Raises what drawing raises (EConvertError, EFontError, Exception).
std::vector<std::uint8_t> SavedDrawingBytes(const TBitmap& shown, const TShownDrawing& drawing, TSaveFormat format);

// The drawing as SVG text, as the clipboard offers it beside the picture.
std::string DrawingSvg(const TShownDrawing& drawing);

// Writes the file, complete or not at all. Raises EFCreateError or EWriteError
// as every writer does, their messages followed by the file and the system's
// reason ("Stream write error writing NAME: No space left on device"), and
// Exception for a name whose extension names no format.
void SaveDrawing(const std::string& name, const TBitmap& shown, const TShownDrawing& drawing);
