// SPDX-License-Identifier: Apache-2.0
// Fixed and shortest numbers, counts, and comparison without case.
#include "platform/PlainText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Fixed(double v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string Shortest(double v, int digits) {
  std::string s = Fixed(v, digits);
  if (s.find('.') == std::string::npos) return s;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FixedApart(double v, double limit, int digits) {
  // What differs only by binary rounding (69.24 modules measured as 69.2399999) is no difference.
  if (std::fabs(v - limit) > 1e-9 * std::max(1.0, std::fabs(limit)))
    while (digits < 6 && Fixed(v, digits) == Fixed(limit, digits)) ++digits;
  return Fixed(v, digits);
}

std::string Counted(long long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}
