// SPDX-License-Identifier: Apache-2.0
// Decimal numbers by integer arithmetic: scaled, rounded once, then digits.
#include "formats/vector/VectorNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLargest = 1e12;  // beyond it, scaled values no longer fit 64 bits

void AppendScaled(std::string& out, double magnitude, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // nearbyint rounds ties to even, as printf does for a value exactly halfway.
  const auto scaled = static_cast<std::uint64_t>(std::nearbyint(magnitude * scale));
  const auto unit = static_cast<std::uint64_t>(scale);
  std::uint64_t whole = scaled / unit, fraction = scaled % unit;
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (n > 0) out.push_back(digits[--n]);
  if (fraction == 0) return;
  int kept = decimals;
  while (fraction % 10 == 0) fraction /= 10, --kept;
  out.push_back('.');
  for (int i = kept - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.append(digits, static_cast<std::size_t>(kept));
}

}  // namespace

void AppendNumber(std::string& out, double d) {
  if (d == 0 || !std::isfinite(d)) {
    out.push_back('0');
    return;
  }
  const double magnitude = std::fabs(d);
  if (magnitude >= kLargest) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed).ptr;
    out.append(buffer, end);
    return;
  }
  int decimals = 6;
  // Small values keep six significant digits: one more decimal per leading zero.
  for (double v = magnitude; v < 0.1 && decimals < 18; v *= 10) ++decimals;
  // Rounded away entirely, or to nothing but zeros: no sign for it.
  const std::size_t start = out.size();
  if (d < 0) out.push_back('-');
  AppendScaled(out, magnitude, decimals);
  if (d < 0 && out.size() == start + 2 && out.back() == '0') out.erase(start, 1);
}
