// SPDX-License-Identifier: Apache-2.0
// A code read from its text: the retail symbol it makes, its digits, its
// check digit and its add-on.
#ifndef QUILLORIN_SYMBOL_HPP
#define QUILLORIN_SYMBOL_HPP

#include <quillorin/export.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillorin {

enum class SymbolType { Ean13, Ean8, UpcA, UpcE, Isbn, Issn };

// "ean13", "ean8", "upca", "upce", "isbn", "issn": the names a code's
// prefix uses.
QUILLORIN_API const char* TypeName(SymbolType type);
// The type of one of those names (as they are written), or nothing.
QUILLORIN_API std::optional<SymbolType> TypeNamed(std::string_view name);

class QUILLORIN_API Symbol {
 public:
  // Reads "[TYPE:]CODE[+ADDON]" as a code of type (a prefix such as "upca:"
  // wins over it):
  //   EAN-13: 12 or 13 digits; EAN-8: 7 or 8; UPC-A: 11 or 12;
  //   UPC-E: 6, 7 or 8 digits, or an 11- or 12-digit UPC-A code that
  //     compresses; ISBN: an ISBN-10 or ISBN-13, hyphens allowed;
  //   ISSN: NNNN-NNNC, optionally -NN (the issue code), or its 977 EAN-13 code;
  // a check digit left off is worked out. ADDON is 2 or 5 digits.
  // Throws CodeError saying what and where: a character that does not
  // belong, a wrong length or form, a bad add-on, and, when validate is
  // true, a wrong check digit (with the one expected). With validate false
  // a wrong check digit is kept as given (CheckDigitOk() is then false).
  static Symbol Read(std::string_view text, SymbolType type = SymbolType::Ean13, bool validate = true);

  SymbolType Type() const noexcept { return type_; }
  const std::string& Text() const noexcept { return text_; }      // as given
  const std::string& Digits() const noexcept { return digits_; }  // what the bars carry
  const std::string& AddOn() const noexcept { return addOn_; }    // "" or 2 or 5 digits
  bool CheckDigitAdded() const noexcept { return checkDigitAdded_; }
  // The check character given (or worked out) and the one the code calls
  // for. For an ISBN-10 or an ISSN they are its own mod-11 check character
  // ('X' for 10), which the symbol does not carry.
  char CheckDigit() const noexcept { return checkDigit_; }
  char ExpectedCheckDigit() const noexcept { return expectedCheckDigit_; }
  bool CheckDigitOk() const noexcept { return checkDigit_ == expectedCheckDigit_; }
  const std::string& UpcA() const noexcept { return upcA_; }        // UPC-E: the UPC-A code it stands for
  const std::string& Caption() const noexcept { return caption_; }  // ISBN, ISSN: the text above the symbol
  // What a reader reads back from the symbol: the digits, and "+" and the
  // add-on's when there is one.
  std::string ReadsAs() const { return addOn_.empty() ? digits_ : digits_ + "+" + addOn_; }

 private:
  Symbol() = default;
  SymbolType type_ = SymbolType::Ean13;
  std::string text_, digits_, addOn_, upcA_, caption_;
  bool checkDigitAdded_ = false;
  char checkDigit_ = 0, expectedCheckDigit_ = 0;
};

}  // namespace quillorin

#endif  // QUILLORIN_SYMBOL_HPP
