// SPDX-License-Identifier: Apache-2.0
#pragma once
// A 2D symbol as a symbol description: each row's runs of dark modules as
// bars one module high, the quiet zone round it, and lines of text centred
// beneath it, so that every renderer of descriptions draws it.
#include <string>
#include <vector>

#include "symbol/ModuleMatrix.h"
#include "symbol/SymbolDescription.h"

// The text's em under a 2D symbol, in modules: 2 mm at an X of 0.5 mm.
inline constexpr double kMatrixTextEm = 4;

// The modules of matrix with quietZone blank modules on every side, from
// (left, top) in the description's modules, each module size wide and high.
void AddMatrixBars(std::vector<SymbolBar>& bars, const ModuleMatrix& matrix, double left, double top, double size = 1);

// matrix inside its quiet zone (quietZone modules on every side), and when
// style.text, the lines beneath it in style.fontFamily at kMatrixTextEm,
// each centred. The picture is as wide as the wider of the two, the symbol
// centred on whole modules. Raises EFontError when the family has no face.
SymbolDescription DescribeMatrixSymbol(const ModuleMatrix& matrix, double quietZone,
                                       const std::vector<std::string>& lines, const SymbolStyle& style);

// The narrowest blank margin round the modules of a description made by
// DescribeMatrixSymbol (of matrix, with quietZone): to the picture's edges
// and, below, to its text.
double MatrixQuietZone(const SymbolDescription& description, const ModuleMatrix& matrix, double quietZone);

// How wide text is in family, in ems.
double TextWidthInEms(const std::string& family, const std::string& text);
