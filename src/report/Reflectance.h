// SPDX-License-Identifier: Apache-2.0
// How much of a scanner's 660 nm red light a colour gives back: the one
// place the report turns a screen colour into a reflectance.
#pragma once
#include <cmath>

#include "platform/Color.h"

namespace report {

// The wavelength every reflectance here is for, in nanometres (GS1's retail scanners).
inline constexpr int kScanWavelength = 660;

// A colour's reflectance at 660 nm, 0 to 1. Deep red light sees only what a
// colour does to red: its sRGB red channel, made linear (the sRGB transfer
// curve undone), is the share of red light an ideal ink and paper of that
// colour return. Black gives 0, white and pure red 1.
inline double ReflectanceAt660(TColor colour) {
  const double red = static_cast<double>(colour & 0xFF) / 255;
  return red <= 0.04045 ? red / 12.92 : std::pow((red + 0.055) / 1.055, 2.4);
}

}  // namespace report
