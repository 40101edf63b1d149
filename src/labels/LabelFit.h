// SPDX-License-Identifier: Apache-2.0
#pragma once
// The X-dimension a label of given size takes: the largest from 80% to 200%
// of nominal at which the symbol, quiet zones and digits included, fits.
#include <optional>
#include <string>

#include "formats/Drawing.h"
#include "symbol/Gs1Figures.h"

namespace labels {

// A symbol's size at X: widthModules * X across, heightModules * X +
// heightMillimetres down (a bar height given in millimetres stays fixed).
struct SymbolSize {
  double widthModules = 0, heightModules = 0, heightMillimetres = 0;
};

struct FitChoice {
  double xMillimetres = 0;  // 0: none fits
  std::string problem;      // why none fits
};

// The largest X in [0.264, 0.660] mm at which size fits width x height: in
// steps of 0.001 mm, or, when the printer's dpi is known, whole pixels at
// that dpi. When none fits, problem names the label and what 80% needs.
FitChoice LargestFittingX(const SymbolSize& size, double labelWidth, double labelHeight, std::optional<double> dpi);

// The same within another symbol's range of X (Gs1Figures.h), the symbol
// named in the problem as what ("a GS1 DataMatrix symbol").
FitChoice LargestFittingXIn(const SymbolSize& size, double labelWidth, double labelHeight, std::optional<double> dpi,
                            const XRange& range, const std::string& what);

// The size a plain EAN-13 symbol of this layout takes at any X, for
// choosing the X a label takes.
SymbolSize SymbolSizeFor(const formats::Drawing& drawing);

// Whether the symbol at X fits the label (to 0.0005 mm).
bool Fits(const SymbolSize& size, double x, double labelWidth, double labelHeight);

}  // namespace labels
