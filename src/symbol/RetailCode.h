// SPDX-License-Identifier: Apache-2.0
#pragma once
// The retail family's code texts (EAN-13, EAN-8, UPC-A, UPC-E, ISBN, ISSN):
// what a user may type for each type, and the digits its symbol carries.
//
// A code whose check digit is left off gets it worked out; a wrong one is
// named (CheckDigitProblem) and the code is kept as typed, as for EAN-13.
// Anything else that cannot be the type's symbol raises ECodeError.
#include <optional>
#include <string>

#include <string_view>
#include <utility>
#include "symbol/CheckDigit.h"

#include "platform/SysUtils.h"

enum class RetailType { Ean13, Ean8, UpcA, UpcE, Isbn, Issn };

// A code text that cannot become the symbol of its type; the message says why.
class ECodeError : public Exception {
 public:
  using Exception::Exception;
  ECodeError(const std::string& message, std::string rule) : Exception(message), rule_(std::move(rule)) {}
  // The rule the text breaks, for a line of its own after the message; "" if none.
  const std::string& Rule() const { return rule_; }

 private:
  std::string rule_;
};

// "ean13", "ean8", "upca", "upce", "isbn", "issn": the names a user types.
const char* RetailTypeName(RetailType type);
std::optional<RetailType> RetailTypeFromName(std::string_view name);
// "EAN-13", "EAN-8", "UPC-A", "UPC-E", "ISBN", "ISSN": the names messages use.
const char* RetailTypeTitle(RetailType type);

struct RetailCode {
  RetailType type = RetailType::Ean13;
  // What the symbol carries: 13 digits (EAN-13, ISBN, ISSN), 8 (EAN-8), 12
  // (UPC-A) or 8 (UPC-E: number system, six digits, check digit).
  std::string digits;
  bool checkDigitAdded = false;  // the input left the check digit off
  // The check digit the input gave and the one it should have been; they
  // differ only when the input's is wrong. For an ISBN-10 or an ISSN this is
  // their own mod-11 check character, which the symbol does not carry.
  char foundCheckDigit = 0, expectedCheckDigit = 0;
  const char* checkDigitOf = "";  // whose they are: "" the symbol's, "ISBN-10 " or "ISSN "
  std::string upcA;               // UPC-E: the 12-digit UPC-A code it stands for
  std::string caption;            // ISBN and ISSN: the text printed above the symbol
};

// Reads text as a code of the given type:
// - EAN-13: 12 or 13 digits. EAN-8: 7 or 8. UPC-A: 11 or 12.
// - UPC-E: 6 digits (number system 0), 7 (number system 0 or 1 first) or 8
//   (check digit last), or an 11- or 12-digit UPC-A code that the
//   zero-suppression rules let compress.
// - ISBN: an ISBN-13 (978 or 979, 12 or 13 digits) or an ISBN-10 (9 digits
//   and a check character 0-9 or X), hyphens allowed between digits.
// - ISSN: 7 digits and a check character 0-9 or X, a hyphen allowed after the
//   fourth, then optionally a hyphen and the 2-digit issue code (default 00)
//   that goes into the symbol after the ISSN; or the 12 or 13 digits of its
//   977 EAN-13 code.
RetailCode ReadRetailCode(RetailType type, const std::string& text);

// "" when the check digit is right, else e.g. "check digit 8 is wrong:
// expected 7" or "ISBN-10 check digit 3 is wrong: expected 2".
std::string CheckDigitProblem(const RetailCode& code);

// The format a reader names a type's symbol by ("EAN-13", "EAN-8",
// "UPC-A", "UPC-E"): ISBN and ISSN are EAN-13 symbols.
const char* ReaderFormatOf(RetailType type);

// The 12-digit UPC-A code of a UPC-E code (number system, six digits, check
// digit: 8 digits), or of its first seven.
std::string ExpandUpcE(std::string_view upcE);

// The 8-digit UPC-E code of a 12-digit UPC-A code, or nullopt when the
// zero-suppression rules do not allow it (number system other than 0 or 1,
// or manufacturer and product numbers that do not fit).
std::optional<std::string> CompressUpcA(std::string_view upcA);
