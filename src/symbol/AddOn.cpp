// SPDX-License-Identifier: Apache-2.0
// The add-on symbols' patterns: their parity from the value (EAN-2) or a
// weighted check (EAN-5), and the digits' codes from sets A and B.
#include "symbol/AddOn.h"

#include "platform/SysUtils.h"

namespace {

// clang-format off
constexpr const char* kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char* kSetB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
// EAN-5: the set of each digit for the check value 0..9, 'B' = set B.
constexpr const char* kFiveParity[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                         "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// EAN-2: the set of each digit for the value modulo 4.
constexpr const char* kTwoParity[4] = {"AA", "AB", "BA", "BB"};
// clang-format on

}  // namespace

bool HasAddOnLength(const std::string& text) { return text.size() == 2 || text.size() == 5; }

std::string BuildAddOnPattern(const std::string& digits) {
  int d[5] = {};
  for (std::size_t i = 0; i < digits.size() && i < 5; ++i) d[i] = StrToInt(digits.substr(i, 1));
  const char* parity = digits.size() == 2 ? kTwoParity[(d[0] * 10 + d[1]) % 4]
                                          : kFiveParity[(3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10];
  std::string pattern = "1011";
  for (std::size_t i = 0; i < digits.size() && i < 5; ++i) {
    if (i > 0) pattern += "01";
    pattern += parity[i] == 'B' ? kSetB[d[i]] : kSetA[d[i]];
  }
  return pattern;
}
