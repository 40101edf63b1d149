// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the command line accepts as a code: an optional type prefix such as
// "upca:", then for EAN-13 13 digits, or 12 whose check digit is worked out,
// each optionally followed by "+" and a 2- or 5-digit add-on.
#include <optional>
#include <string>

#include "symbol/RetailCode.h"

struct CodeText {
  std::string code;     // what goes to the barcode routine (13 digits when well formed)
  std::string addOn;    // "" or the add-on's digits
  std::string problem;  // why the add-on cannot be drawn, or ""
  bool checkDigitAdded = false;
  RetailType type = RetailType::Ean13;  // the prefix's, else the run's
};

// Splits text at its first '+', after a prefix "TYPE:" that is one of the
// names RetailTypeFromName knows (that type, else runType, is the code's). Twelve digits of an EAN-13 code get
// their check digit appended; anything else is left for the routine to judge.
CodeText SplitCodeText(const std::string& text, RetailType runType = RetailType::Ean13);
