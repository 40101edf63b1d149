#pragma once
// What the command line accepts as a code: 13 digits, or 12 whose check digit
// is worked out, each optionally followed by "+" and a 2- or 5-digit add-on.
#include <string>

namespace cli {

struct CodeText {
  std::string code;     // what goes to the barcode routine (13 digits when well formed)
  std::string addOn;    // "" or the add-on's digits
  std::string problem;  // why the add-on cannot be drawn, or ""
  bool checkDigitAdded = false;
};

// Splits text at its first '+'. Twelve digits get their check digit
// appended; anything else is left for the routine to judge.
CodeText SplitCodeText(const std::string& text);

}  // namespace cli
