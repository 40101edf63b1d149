// SPDX-License-Identifier: Apache-2.0
// The vector files' numbers against printf: six decimals from 0.1 up, six
// significant digits below, rounded to the nearest (ties to even), trailing
// zeros and a bare point dropped, no sign on a value rounded to zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "formats/vector/VectorNumbers.h"

namespace {

std::string Printed(double d) {
  std::string out;
  AppendNumber(out, d);
  return out;
}

// What printf gives for the same rule, as the reference.
std::string ByPrintf(double d) {
  char text[64];
  if (std::fabs(d) >= 0.1) {
    std::snprintf(text, sizeof text, "%f", d);
  } else {
    std::snprintf(text, sizeof text, "%.18f", d);
    int zeros = 0;
    for (const char* p = std::strchr(text, '.') + 1; *p == '0'; ++p) ++zeros;
    if (zeros + 6 < 18) std::snprintf(text, sizeof text, "%.*f", zeros + 6, d);
  }
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

}  // namespace

TEST(VectorNumbers, Table) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {30, "30"},
      {-30, "-30"},
      {157.5, "157.5"},
      {111.359375, "111.359375"},
      {0.0078125, "0.0078125"},  // 1/128: exact
      {0.5078125, "0.507812"},   // 65/128: halfway, to the even digit
      {0.5234375, "0.523438"},   // 67/128
      {1.0 / 3, "0.333333"},
      {2.0 / 3, "0.666667"},
      {0.05, "0.05"},
      {0.00390625, "0.00390625"},
      {-0.0820312, "-0.0820312"},
      {1e-9, "0.000000001"},
      {-4e-19, "0"},
      {999999.9999996, "1000000"},
      {0.0000005, "0.0000005"},
      {12.5000005, "12.500001"},  // above halfway, though its product is not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Printed(c.value), c.text);
    EXPECT_EQ(ByPrintf(c.value), c.text);
  }
}

// Coordinates on cairo's 1/256 grid and anything else, a million of each.
TEST(VectorNumbers, SameAsPrintf) {
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> wide(-2000, 2000), narrow(-0.2, 0.2);
  for (int i = 0; i < 1000000; ++i) {
    const double grid = std::ldexp(static_cast<double>(random() % 2000000) - 1000000, -static_cast<int>(random() % 12));
    for (double v : {grid, wide(random), narrow(random)}) ASSERT_EQ(Printed(v), ByPrintf(v)) << v;
  }
}
