// SPDX-License-Identifier: Apache-2.0
#pragma once
// The facts of a code's symbol as a drawing would draw it (on a sheet's
// labels, as a vector file, as a picture, or as the window's own picture):
// its description, its X, and the pixels a scanner would see read back.
#include <optional>
#include <string>

#include "formats/Drawing.h"
#include "labels/SheetStock.h"
#include "report/Gs1Report.h"
#include "symbol/SymbolDescription.h"

namespace report {

// How the drawing draws every symbol of a run.
struct HowDrawn {
  std::string problem;  // why no symbol can be drawn at all (no X fits the labels); nothing else counts then
  double x = 0;
  double barReduction = 0;    // millimetres each bar is drawn narrower, as drawn (whole pixels in pictures)
  std::optional<double> dpi;  // the printer's, when known
  // Set: predict the grade of each symbol printed with this press gain, in mm.
  std::optional<double> printGain;
  bool window = false;  // the window's own picture
  bool sheet = false;   // on the labels of a sheet
  formats::PictureFormat format = formats::PictureFormat::Bmp;
  SymbolStyle layout;
  std::optional<labels::SheetStock> stock;  // the sheet's, when on labels
};

// How drawing draws in format, or on the labels of sheet when one is given.
// Raises EFontError when the layout's font is not installed.
HowDrawn HowDrawnFor(const formats::Drawing& drawing, formats::PictureFormat format, const labels::SheetStock* sheet);

// The facts of one code text's symbol (drawn false, with the problem, when
// there is none). Raises what the drawing raises.
SymbolFacts Measure(const std::string& text, const formats::Drawing& drawing, const HowDrawn& how);

// What a code text makes: a 2D symbol alone, a dual label (both halves,
// the linear one an EAN-13), or a linear symbol (Measure).
struct Measured {
  std::optional<SymbolFacts> linear;
  std::optional<MatrixFacts> matrix;
};
Measured MeasureAny(const std::string& text, const formats::Drawing& drawing, const HowDrawn& how);

}  // namespace report
