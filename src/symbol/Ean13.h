// SPDX-License-Identifier: Apache-2.0
#pragma once
// The EAN-13 symbol: which code texts can become a picture, the check digit,
// and the 95-module pattern ("0" light, "1" dark, left to right).
//
// Each character is converted on its own with StrToInt, so a non-digit raises
// EConvertError naming that character; the order of conversions decides which
// character is named.
#include <cstddef>
#include <string>

constexpr std::size_t kEan13CodeLength = 13;
constexpr std::size_t kEan13Modules = 95;

extern const char* const kCheckDigitFailedText;     // "проверка валидности не пройдена!"
extern const char* const kCheckDigitFailedCaption;  // "Error code..."

// Whether a code text can become a picture at all: exactly 13 characters.
bool HasEan13Length(const std::string& Code);

// A 13-character code's check digit and the one its first twelve call for.
struct CheckDigitFinding {
  int given = 0, expected = 0;
  bool Ok() const { return given == expected; }
};

// The check digit of a 13-character code, tested without a word: each
// character is converted from the right, position 13 included, so a non-digit
// raises the EConvertError that VerifyCheckDigit would, naming the same one.
CheckDigitFinding CheckEan13CheckDigit(const std::string& Code);

// CheckEan13CheckDigit, and the failure message box when the digit is wrong.
// Returns whether it was right.
bool VerifyCheckDigit(const std::string& Code);

// The module pattern of a 13-character code: "101", six left-half codes from
// number sets A and B as the leading digit selects, "01010", six right-half
// codes from set C, "101".
std::string BuildModulePattern(const std::string& Code);
