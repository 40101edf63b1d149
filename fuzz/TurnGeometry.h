// SPDX-License-Identifier: Apache-2.0
#pragma once
// What any correct turn of a W x H picture must satisfy, with a tolerance that
// covers rounding: the size is the span of the exactly turned corners within
// one pixel, and a destination pixel takes a source pixel within about one
// pixel of the exact inverse mapping. Independent of how the routine forms
// its coordinates, so a wrong sign, a swapped axis or an extra pixel shows.
#include <algorithm>
#include <cmath>

#include "platform/ExtendedMath.h"

struct TurnGeometry {
  double c = 1, s = 0;           // cosine and sine of the turn (clockwise on screen)
  double ci = 1, si = 0;         // and of the inverse turn, formed on its own
  double minX = 0, minY = 0;     // the exact turned corners' least coordinates
  double width = 0, height = 0;  // their exact span

  TurnGeometry(int W, int H, double angle) {
    // Both radian forms as the turn forms them. They may differ in the last
    // bit, which for angles of many full turns (beyond about 1e12 degrees)
    // makes the frame and the mapping disagree; the checks follow each.
    const double theta = CornerRadians(angle);
    c = std::cos(theta);
    s = std::sin(theta);
    const double inverse = InverseRadians(angle);
    ci = std::cos(inverse);
    si = std::sin(inverse);
    const double xs[4] = {0, static_cast<double>(W), static_cast<double>(W), 0};
    const double ys[4] = {0, 0, static_cast<double>(H), static_cast<double>(H)};
    double maxX = -1e300, maxY = -1e300;
    minX = minY = 1e300;
    for (int i = 0; i < 4; ++i) {
      const double x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
    width = maxX - minX;
    height = maxY - minY;
  }

  // Each rounded corner lies within half a pixel of the exact one.
  bool SizeFits(int w, int h) const { return std::fabs(w - width) <= 1 + 1e-6 && std::fabs(h - height) <= 1 + 1e-6; }

  // The exact source point that destination pixel (x, y) maps back to.
  void Source(int x, int y, double& u, double& v) const {
    const double tx = x + minX, ty = y + minY;
    u = tx * ci - ty * si;
    v = tx * si + ty * ci;
  }
};
