// SPDX-License-Identifier: Apache-2.0
// Decimal numbers by integer arithmetic: scaled, rounded once, then digits
// written from the right into a small buffer and appended at once.
#include "formats/vector/VectorNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLargest = 1e12;  // beyond it, scaled values no longer fit 64 bits

constexpr std::uint64_t kPowers[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000,
                                     1000000000000000000};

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
  // nearbyint rounds ties to even, as printf does for a value exactly
  // halfway; a product that only came out halfway when rounded is decided
  // by its exact value (a power of ten up to 1e18 is exact in a double).
  const double power = static_cast<double>(kPowers[decimals]), product = magnitude * power;
  double rounded = std::nearbyint(product);
  if (product - std::floor(product) == 0.5) {
    const double error = std::fma(magnitude, power, -product);
    if (error != 0) rounded = std::floor(product) + (error > 0 ? 1 : 0);
  }
  const auto scaled = static_cast<std::uint64_t>(rounded);
  std::uint64_t whole = scaled / kPowers[decimals], fraction = scaled % kPowers[decimals];
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  if (fraction != 0) {
    int kept = decimals;
    while (fraction % 10 == 0) fraction /= 10, --kept;
    for (int i = 0; i < kept; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  // A value rounded away to nothing takes no sign.
  if (d < 0 && !(end - p == 1 && *p == '0')) *--p = '-';
  out.append(p, end);
}
