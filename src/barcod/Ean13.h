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

// Verifies the check digit of a 13-character code and shows the failure
// message box when it is wrong. Returns whether it was right.
bool VerifyCheckDigit(const std::string& Code);

// The check digit the first twelve characters of Code call for; they must be
// digits (nothing is converted or shown).
int ExpectedCheckDigit(const std::string& Code);

// The module pattern of a 13-character code: "101", six left-half codes from
// number sets A and B as the leading digit selects, "01010", six right-half
// codes from set C, "101".
std::string BuildModulePattern(const std::string& Code);
