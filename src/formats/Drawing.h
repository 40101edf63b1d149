// SPDX-License-Identifier: Apache-2.0
// What a symbol is drawn as: the file format and the drawing's parameters,
// the same for the command line, the library and the sheets.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <string>
#include <vector>

#include "platform/Color.h"
#include "symbol/MatrixCode.h"
#include "symbol/RetailCode.h"

namespace formats {

enum class PictureFormat { Bmp, Png, Svg, Pdf, Eps };

// Whether a format is drawn as vector graphics (SVG, PDF, EPS) rather than pixels.
bool IsVector(PictureFormat format);

// The file extension that goes with a format: ".bmp", ".png", ".svg", ".pdf" or ".eps".
const char* ExtensionFor(PictureFormat format);

// The drawing's parameters. The defaults are the window's start-up picture:
// with every field at its default, the drawing is the window's own.
struct Drawing {
  // The routine's parameters.
  TColor barColor = clBlack;
  std::int16_t fontSize = 10;
  std::int16_t angle = 0;
  TColor fillColor = clBlack;
  bool invert = false;
  bool validate = true;  // false: the check digit is not tested

  RetailType type = RetailType::Ean13;  // a code's own prefix wins
  bool isbnText = false;                // ISBN and ISSN captions

  // Print sizes and GS1 geometry; each left at its default keeps the window's picture.
  std::optional<int> module;  // pixels per module; unset: the window's 2
  // The printer's resolution; unset: 96, the screen's, and no printer known.
  std::optional<double> dpi;
  std::optional<double> xDimension;  // the module's width wanted, in millimetres
  bool quietZones = false;           // 11 modules left, 7 right
  std::optional<double> barHeight;   // the data bars' height, in millimetres
  bool gs1 = false;                  // quiet zones, nominal height, guards, OCR-B digits
  bool noText = false;
  TColor background = clWhite;
  bool transparent = false;  // no background at all

  // Colours for the press, in PDF and EPS only. barColor and background then
  // hold what the inks look like on screen (SVG is never drawn with these).
  bool processInks = false;            // every colour as process inks (DeviceCMYK)
  std::optional<Cmyk> barInks;         // the bars and digits in these process inks
  std::optional<Cmyk> backgroundInks;  // the background in these
  std::optional<std::string> spotInk;  // the bars and digits in this named spot ink
  std::optional<Cmyk> spotStandIn;     // its process stand-in; unset: the bars' own inks
  bool PressColours() const { return processInks || barInks || backgroundInks || spotInk; }

  // Bar width reduction against press gain: every dark bar drawn this much
  // narrower, each edge moved in by half of it. The description keeps its
  // modules; only the drawing narrows the bars.
  double barReduction = 0;       // millimetres, or percent of X with barReductionOfX; 0: none
  bool barReductionOfX = false;  // barReduction is a percentage of the module
  double BarReductionMillimetres(double moduleMillimetres) const {
    return barReductionOfX ? barReduction * moduleMillimetres / 100 : barReduction;
  }

  int ModulePixels() const { return module.value_or(2); }
  // Recorded in the files and sizing vector output.
  double Dpi() const { return dpi.value_or(96); }

  // 2D symbols: the type (a code's own prefix wins), and how a code becomes one.
  std::optional<MatrixType> matrixType;
  MatrixRequest matrix;
  // The dual label: a 2D symbol beside a linear one, carrying its GTIN and these AIs.
  std::optional<MatrixType> with2d;
  std::vector<gs1::Element> extraAis;

  // Whether any option above differs from the window's picture.
  bool PrintLayout() const {
    return module || Dpi() != 96 || xDimension || quietZones || barHeight || gs1 || noText || background != clWhite ||
           transparent || barReduction != 0;
  }
};

}  // namespace formats
