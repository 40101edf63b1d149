// SPDX-License-Identifier: Apache-2.0
// The grade an ISO/IEC 15416 verifier would give an EAN-13 symbol as it will
// print: its element widths after bar width reduction and press gain, its
// colours as reflectances at 660 nm, scanned through a 0.152 mm aperture.
#pragma once
#include <string>
#include <vector>

#include "symbol/SymbolDescription.h"

namespace report {

// The symbol as the press puts it down, in millimetres.
struct PrintedSymbol {
  std::vector<double> widths;  // bar, space, bar, ... of the main symbol, guard bars included
  double quietLeft = 0, quietRight = 0;
  double barReflectance = 0, spaceReflectance = 1;  // 0 to 1, at 660 nm
};

// The main symbol's first `bars` bars of a description drawn at x mm a
// module, each bar reduction mm narrower (as drawn), then gain mm wider on
// the press (spaces narrower by as much).
PrintedSymbol PrintedWidths(const SymbolDescription& description, double x, double reduction, double gain,
                            double barReflectance, double spaceReflectance, std::size_t bars = 30);

// Each parameter of a scan reflectance profile: its value and its grade, 4 to 0.
struct GradedValue {
  double value = 0;
  int grade = 0;
};

struct PredictedGrade {
  GradedValue edges;            // value: the edges found (60 for EAN-13); 4 when every one is
  GradedValue decode;           // value 1 when the reference decode reads the symbol
  std::string decoded;          // what it read ("" : nothing)
  GradedValue symbolContrast;   // Rmax - Rmin
  GradedValue minReflectance;   // Rmin (graded against half of Rmax)
  GradedValue minEdgeContrast;  // ECmin
  GradedValue modulation;       // ECmin / SC
  GradedValue defects;          // ERNmax / SC: 0 for a drawing, which has no spots or voids
  GradedValue decodability;     // V of the EAN/UPC reference decode
  double grade = 0;             // the lowest of the grades, every scan alike
  double apertureMillimetres = 0;
  // "4.0/06/660": grade, aperture in thousandths of an inch, wavelength in nm.
  std::string Designation() const;
};

// The grade a verifier would give the printed symbol, its aperture 0.152 mm
// (GS1's 06 for EAN/UPC at retail) and light 660 nm.
PredictedGrade PredictGrade(const PrintedSymbol& symbol);

}  // namespace report
