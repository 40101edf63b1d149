// SPDX-License-Identifier: Apache-2.0
#pragma once
// The X-dimension a label of given size takes: the largest from 80% to 200%
// of nominal at which the symbol's ink fits inside the label's margins and
// the whole symbol, quiet zones and digits included, inside the label.
#include <optional>
#include <string>

#include "formats/Drawing.h"
#include "labels/LabelInk.h"
#include "symbol/Gs1Figures.h"
#include "symbol/SymbolDescription.h"

namespace labels {

// A symbol's size at X: its ink widthModules * X across, heightModules * X
// + heightMillimetres down (a bar height given in millimetres stays fixed).
// With its ink centred on a label, the whole symbol, quiet zones included,
// takes spanWidthModules * X across: twice the larger side from the ink's
// middle (0: the ink's own width). Above and below, the ink alone counts.
struct SymbolSize {
  double widthModules = 0, heightModules = 0, heightMillimetres = 0;
  double spanWidthModules = 0;
};

struct FitChoice {
  double xMillimetres = 0;  // 0: none fits
  std::string problem;      // why none fits
};

// The largest X in [0.264, 0.660] mm at which size fits width x height with
// margin millimetres kept clear inside each edge: in steps of 0.001 mm, or,
// when the printer's dpi is known, whole pixels at that dpi. When none fits,
// problem names the label and what 80% needs.
FitChoice LargestFittingX(const SymbolSize& size, double labelWidth, double labelHeight, std::optional<double> dpi,
                          double margin = 0);

// The same within another symbol's range of X (Gs1Figures.h), the symbol
// named in the problem as what ("a GS1 DataMatrix symbol").
FitChoice LargestFittingXIn(const SymbolSize& size, double labelWidth, double labelHeight, std::optional<double> dpi,
                            const XRange& range, const std::string& what, double margin = 0);

// The size a symbol of this description takes, its ink as given; the
// description's bars are barMillimetres high when given (unset: they scale
// with X).
SymbolSize SymbolSizeOf(const SymbolDescription& description, const InkBox& ink, double barModules,
                        std::optional<double> barMillimetres);

// The size an EAN-13 symbol of this layout takes at any X, its digits
// whichever they are, with an add-on of addOnDigits (0, 2 or 5) digits: for
// choosing the X a label takes. Raises EFontError when the layout's font
// cannot be found.
SymbolSize SymbolSizeFor(const formats::Drawing& drawing, int addOnDigits = 0);

// Whether the symbol at X fits the label (to 0.0005 mm) with margin kept clear inside its edges.
bool Fits(const SymbolSize& size, double x, double labelWidth, double labelHeight, double margin = 0);

// What the symbol needs of a label at X: the larger of its ink with the
// margins and its whole size, across and down, millimetres.
struct LabelNeed {
  double width = 0, height = 0;
};
LabelNeed NeedOf(const SymbolSize& size, double x, double margin);

}  // namespace labels
