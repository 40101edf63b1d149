// SPDX-License-Identifier: Apache-2.0
#pragma once
// The retail family's symbols in modules: the bar pattern, which bars reach
// guard length, the quiet zones, and where the human-readable digits go.
#include <string>
#include <vector>

#include "symbol/RetailCode.h"

// A group of human-readable digits, spread evenly over modules [left, right)
// counted from the symbol's first module (0); a negative left lies in the
// left quiet zone, one past the last module in the right one.
struct DigitGroup {
  std::string digits;
  int left = 0, right = 0;
  bool small = false;  // UPC's number system and check digit, outside the guards
};

struct RetailPattern {
  std::string modules;                // "0" light, "1" dark, left to right
  std::string guards;                 // as long as modules: '1' where a dark module is drawn to guard length
  int quietLeft = 0, quietRight = 0;  // the GS1 quiet zones, in modules
  std::vector<DigitGroup> text;       // left to right
  std::string caption;                // printed above the symbol ("" when none)
};

constexpr int kEan8Modules = 67;
constexpr int kUpcEModules = 51;

// The pattern of a code as ReadRetailCode gives it (its digits known to be
// digits). EAN-13, ISBN and ISSN are the 95-module EAN-13 symbol, UPC-A the
// EAN-13 symbol of its digits behind a 0.
RetailPattern BuildRetailPattern(const RetailCode& code);
