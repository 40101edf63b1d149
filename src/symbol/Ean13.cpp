// SPDX-License-Identifier: Apache-2.0
// The EAN-13 tables, the check digit and the module pattern.
#include "symbol/Ean13.h"

#include "symbol/CheckDigit.h"

#include "platform/Seams.h"
#include "platform/SysUtils.h"

const char* const kCheckDigitFailedText = "проверка валидности не пройдена!";
const char* const kCheckDigitFailedCaption = "Error code...";

namespace {

// Seven modules per digit, "1" dark.
// clang-format off
constexpr const char* kCodeTable[30] = {
    // number set A (odd parity), left half
    /* A0 */ "0001101", /* A1 */ "0011001", /* A2 */ "0010011", /* A3 */ "0111101", /* A4 */ "0100011",
    /* A5 */ "0110001", /* A6 */ "0101111", /* A7 */ "0111011", /* A8 */ "0110111", /* A9 */ "0001011",
    // number set B (even parity), left half
    /* B0 */ "0100111", /* B1 */ "0110011", /* B2 */ "0011011", /* B3 */ "0100001", /* B4 */ "0011101",
    /* B5 */ "0111001", /* B6 */ "0000101", /* B7 */ "0010001", /* B8 */ "0001001", /* B9 */ "0010111",
    // number set C, right half
    /* C0 */ "1110010", /* C1 */ "1100110", /* C2 */ "1101100", /* C3 */ "1000010", /* C4 */ "1011100",
    /* C5 */ "1001110", /* C6 */ "1010000", /* C7 */ "1000100", /* C8 */ "1001000", /* C9 */ "1110100",
};
// clang-format on

// For each leading digit, the set of positions 2 to 7: 0 = set A, 1 = set B.
constexpr int kParityTable[10][6] = {
    //          pos 2  3  4  5  6  7
    /* lead 0 */ {0, 0, 0, 0, 0, 0},
    /* lead 1 */ {0, 0, 1, 0, 1, 1},
    /* lead 2 */ {0, 0, 1, 1, 0, 1},
    /* lead 3 */ {0, 0, 1, 1, 1, 0},
    /* lead 4 */ {0, 1, 0, 0, 1, 1},
    /* lead 5 */ {0, 1, 1, 0, 0, 1},
    /* lead 6 */ {0, 1, 1, 1, 0, 0},
    /* lead 7 */ {0, 1, 0, 1, 0, 1},
    /* lead 8 */ {0, 1, 0, 1, 1, 0},
    /* lead 9 */ {0, 1, 1, 0, 1, 0},
};

// The digit at 1-based position pos, converted as a one-character text.
int DigitAt(const std::string& Code, std::size_t pos) { return StrToInt(Code.substr(pos - 1, 1)); }

}  // namespace

bool HasEan13Length(const std::string& Code) { return Code.size() == kEan13CodeLength; }

CheckDigitFinding CheckEan13CheckDigit(const std::string& Code) {
  // From the right, position 13 included, so the first non-digit from the
  // right is the one an error names.
  for (std::size_t pos = kEan13CodeLength; pos >= 1; --pos) DigitAt(Code, pos);
  return {Code[12] - '0', Gs1CheckDigit(std::string_view(Code).substr(0, 12))};
}

bool VerifyCheckDigit(const std::string& Code) {
  const bool ok = CheckEan13CheckDigit(Code).Ok();
  if (!ok) ShowMessageBox(kCheckDigitFailedText, kCheckDigitFailedCaption);
  return ok;
}

std::string BuildModulePattern(const std::string& Code) {
  std::string pattern;
  pattern.reserve(kEan13Modules);
  pattern += "101";
  for (std::size_t pos = 2; pos <= 7; ++pos) {
    // The leading digit is converted again for each position, so a bad one is
    // named before the character of position 2.
    const int parity = kParityTable[DigitAt(Code, 1)][pos - 2];
    pattern += kCodeTable[parity * 10 + DigitAt(Code, pos)];
  }
  pattern += "01010";
  for (std::size_t pos = 8; pos <= 13; ++pos) pattern += kCodeTable[20 + DigitAt(Code, pos)];
  pattern += "101";
  return pattern;
}
