// SPDX-License-Identifier: Apache-2.0
#pragma once
// Real-number helpers in extended precision (long double with a 64-bit
// mantissa, the x87 format). A rotated picture's size and single pixels
// depend on every bit of this arithmetic, so it is pinned here rather than
// left to whatever double arithmetic the compiler picks.
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "ExtendedMath.h needs a long double with a 64-bit mantissa (x87 extended precision, "
              "as g++ and clang give on x86 and x86-64). A port to another target must supply an "
              "80-bit floating-point type (for example a software implementation) for these "
              "helpers; plain double changes single pixels and sizes of turned pictures.");

// pi and pi / 180, each rounded once to a 64-bit mantissa.
inline constexpr long double kPiExtended = 3.14159265358979323846264338327950288L;
inline constexpr long double kPiOver180Extended = 0.0174532925199432957692369076848861271L;

// Nearest integer, halves to even. llrint follows the current rounding mode;
// nothing in this program leaves round-to-nearest-even, and with
// -fno-math-errno it is a single fistp instead of a library call.
inline long long RoundHalfEven(long double v) { return std::llrint(v); }

// Toward zero, and what is left over; both exact for every finite value.
inline long double Truncate(long double v) { return std::trunc(v); }
inline long double Fraction(long double v) { return v - std::trunc(v); }

// The two degree-to-radian forms; each is formed in extended precision and
// only the result is rounded to double, so they may differ in the last bit.
// Forward (corner) angle: Angle * (pi / 180).
inline double CornerRadians(double Angle) { return static_cast<double>(Angle * kPiOver180Extended); }
// Inverse (pixel mapping) angle: (-Angle * pi) / 180.
inline double InverseRadians(double Angle) {
  return static_cast<double>((-static_cast<long double>(Angle) * kPiExtended) / 180.0L);
}
