// SPDX-License-Identifier: Apache-2.0
#pragma once
// One code text made into a symbol description at an X-dimension, in the
// layout the options ask for, with what a report or a label needs to know.
#include <string>

#include "symbol/SymbolDescription.h"

struct DescribedCode {
  std::string code, addOn;  // the 13 digits (twelve completed) and an add-on's digits
  std::string problem;      // why there is no symbol ("" when there is one)
  SymbolDescription description;
  SymbolStyle style;
  int checkGiven = -1, checkComputed = -1;
  bool CheckDigitWrong() const { return checkGiven != checkComputed; }
};

// The code text in the layout of style (SymbolStyleFor, found once for a
// run: it looks up the font). Never throws for anything the text holds.
DescribedCode DescribeCode(const std::string& text, const SymbolStyle& style);
