// SPDX-License-Identifier: Apache-2.0
// The EAN-8 and UPC-E tables, and every retail type's modules, guards,
// quiet zones and digit places.
#include "symbol/RetailPattern.h"

#include "symbol/Ean13.h"

namespace {

// Seven modules per digit, "1" dark: the same sets as EAN-13's.
// clang-format off
constexpr const char* kSetA[10] = {  // odd parity, left half
    /* A0 */ "0001101", /* A1 */ "0011001", /* A2 */ "0010011", /* A3 */ "0111101", /* A4 */ "0100011",
    /* A5 */ "0110001", /* A6 */ "0101111", /* A7 */ "0111011", /* A8 */ "0110111", /* A9 */ "0001011",
};
constexpr const char* kSetB[10] = {  // even parity, left half
    /* B0 */ "0100111", /* B1 */ "0110011", /* B2 */ "0011011", /* B3 */ "0100001", /* B4 */ "0011101",
    /* B5 */ "0111001", /* B6 */ "0000101", /* B7 */ "0010001", /* B8 */ "0001001", /* B9 */ "0010111",
};
constexpr const char* kSetC[10] = {  // right half
    /* C0 */ "1110010", /* C1 */ "1100110", /* C2 */ "1101100", /* C3 */ "1000010", /* C4 */ "1011100",
    /* C5 */ "1001110", /* C6 */ "1010000", /* C7 */ "1000100", /* C8 */ "1001000", /* C9 */ "1110100",
};

// UPC-E carries its check digit in the parity of its six digits: for number
// system 0, the sets below (A odd, B even); number system 1 swaps A and B.
constexpr const char* kUpcEParity[10] = {
    /* check 0 */ "BBBAAA", /* check 1 */ "BBABAA", /* check 2 */ "BBAABA", /* check 3 */ "BBAAAB",
    /* check 4 */ "BABBAA", /* check 5 */ "BAABBA", /* check 6 */ "BAAABB", /* check 7 */ "BABABA",
    /* check 8 */ "BABAAB", /* check 9 */ "BAABAB",
};

// The guards of each symbol.
constexpr const char* kNormalGuard = "101";
constexpr const char* kCentreGuard = "01010";
constexpr const char* kUpcEEndGuard = "010101";

// Quiet zones in modules, left and right.
struct QuietZones { int left, right; };
constexpr QuietZones kEan13Quiet = {11, 7};
constexpr QuietZones kEan8Quiet  = {7, 7};
constexpr QuietZones kUpcAQuiet  = {9, 9};
constexpr QuietZones kUpcEQuiet  = {9, 7};
// clang-format on

int Digit(char c) { return c - '0'; }

// modules[first, first + count) become guard-length bars where dark.
void MarkGuard(RetailPattern& p, std::size_t first, std::size_t count) {
  for (std::size_t k = first; k < first + count && k < p.modules.size(); ++k)
    if (p.modules[k] == '1') p.guards[k] = '1';
}

void StartGuards(RetailPattern& p) { p.guards.assign(p.modules.size(), '0'); }

RetailPattern Ean13Family(const std::string& thirteen) {
  RetailPattern p;
  p.modules = BuildModulePattern(thirteen);
  StartGuards(p);
  MarkGuard(p, 0, 3);
  MarkGuard(p, 45, 5);
  MarkGuard(p, 92, 3);
  p.quietLeft = kEan13Quiet.left;
  p.quietRight = kEan13Quiet.right;
  return p;
}

RetailPattern Ean13(const RetailCode& code) {
  RetailPattern p = Ean13Family(code.digits);
  p.text = {{code.digits.substr(0, 1), -7, 0, false},
            {code.digits.substr(1, 6), 3, 45, false},
            {code.digits.substr(7, 6), 50, 92, false}};
  p.caption = code.caption;
  return p;
}

// UPC-A is the EAN-13 symbol behind a 0; its first and last characters are
// drawn as long as the guards, their digits outside the guards and smaller.
RetailPattern UpcA(const RetailCode& code) {
  RetailPattern p = Ean13Family("0" + code.digits);
  MarkGuard(p, 3, 7);
  MarkGuard(p, 85, 7);
  p.quietLeft = kUpcAQuiet.left;
  p.quietRight = kUpcAQuiet.right;
  p.text = {{code.digits.substr(0, 1), -8, -1, true},
            {code.digits.substr(1, 5), 10, 45, false},
            {code.digits.substr(6, 5), 50, 85, false},
            {code.digits.substr(11, 1), 96, 103, true}};
  return p;
}

RetailPattern Ean8(const RetailCode& code) {
  RetailPattern p;
  p.modules = kNormalGuard;
  for (std::size_t i = 0; i < 4; ++i) p.modules += kSetA[Digit(code.digits[i])];
  p.modules += kCentreGuard;
  for (std::size_t i = 4; i < 8; ++i) p.modules += kSetC[Digit(code.digits[i])];
  p.modules += kNormalGuard;
  StartGuards(p);
  MarkGuard(p, 0, 3);
  MarkGuard(p, 31, 5);
  MarkGuard(p, 64, 3);
  p.quietLeft = kEan8Quiet.left;
  p.quietRight = kEan8Quiet.right;
  p.text = {{code.digits.substr(0, 4), 3, 31, false}, {code.digits.substr(4, 4), 36, 64, false}};
  return p;
}

RetailPattern UpcE(const RetailCode& code) {
  const bool swapped = code.digits[0] == '1';
  const char* parity = kUpcEParity[Digit(code.digits[7])];
  RetailPattern p;
  p.modules = kNormalGuard;
  for (std::size_t i = 0; i < 6; ++i) {
    const bool setA = (parity[i] == 'A') != swapped;
    p.modules += (setA ? kSetA : kSetB)[Digit(code.digits[1 + i])];
  }
  p.modules += kUpcEEndGuard;
  StartGuards(p);
  MarkGuard(p, 0, 3);
  MarkGuard(p, 45, 6);
  p.quietLeft = kUpcEQuiet.left;
  p.quietRight = kUpcEQuiet.right;
  p.text = {{code.digits.substr(0, 1), -8, -1, true},
            {code.digits.substr(1, 6), 3, 45, false},
            {code.digits.substr(7, 1), 52, 58, true}};
  return p;
}

}  // namespace

RetailPattern BuildRetailPattern(const RetailCode& code) {
  switch (code.type) {
    case RetailType::Ean8: return Ean8(code);
    case RetailType::UpcA: return UpcA(code);
    case RetailType::UpcE: return UpcE(code);
    case RetailType::Ean13:
    case RetailType::Isbn:
    case RetailType::Issn: break;
  }
  return Ean13(code);
}
