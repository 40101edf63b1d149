// SPDX-License-Identifier: Apache-2.0
// A code text read into a symbol: its prefix and add-on split off, every
// character placed, then read as its type reads it.
#include <quillorin/errors.hpp>
#include <quillorin/symbol.hpp>

#include "api/Drawings.h"
#include "api/Translate.h"
#include "platform/ShownText.h"
#include "symbol/RetailCode.h"

namespace quillorin {
namespace {

using Problem = CodeError::Problem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the check character stands in the code part: its last character,
// but for an ISSN followed by its issue code the eighth ISSN character.
std::size_t CheckPosition(SymbolType type, std::string_view code) {
  if (type == SymbolType::Issn) {
    std::size_t seen = 0;
    bool allDigits = true;
    for (char c : code) allDigits = allDigits && IsDigit(c);
    if (!(allDigits && (code.size() == 12 || code.size() == 13)))
      for (std::size_t i = 0; i < code.size(); ++i)
        if (code[i] != '-' && ++seen == 8) return i;
  }
  return code.empty() ? 0 : code.size() - 1;
}

// Whether a code of the type may hold c at index i: digits, and for ISBN
// and ISSN hyphens and an X as the check character.
bool Allowed(SymbolType type, std::string_view code, std::size_t i) {
  const char c = code[i];
  if (IsDigit(c)) return true;
  if (type != SymbolType::Isbn && type != SymbolType::Issn) return false;
  return c == '-' || ((c == 'X' || c == 'x') && i == CheckPosition(type, code));
}

}  // namespace

const char* TypeName(SymbolType type) { return RetailTypeName(api::InternalType(type)); }

std::optional<SymbolType> TypeNamed(std::string_view name) {
  if (const auto type = RetailTypeFromName(name)) return api::PublicType(*type);
  return std::nullopt;
}

Symbol Symbol::Read(std::string_view text, SymbolType type, bool validate) {
  return api::Translated([&] {
    const std::string shown = Quoted(text);
    // A prefix only where it is a type's own name: any other text before a ':' stays the code's.
    std::size_t start = 0;
    if (const auto colon = text.find(':'); colon != std::string_view::npos)
      if (const auto named = TypeNamed(text.substr(0, colon))) {
        type = *named;
        start = colon + 1;
      }
    const std::size_t plus = text.find('+', start);
    const std::string_view code =
        text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    const std::string title = RetailTypeTitle(api::InternalType(type));
    for (std::size_t i = 0; i < code.size(); ++i)
      if (!Allowed(type, code, i))
        throw CodeError(shown + ": character " + std::to_string(start + i + 1) + " (" + ShownCharacter(code[i]) +
                            ") has no place in " + (title[0] == 'U' ? "a " : "an ") + title + " code",
                        Problem::Character, start + i);

    Symbol s;
    s.type_ = type;
    s.text_ = std::string(text);
    if (plus != std::string_view::npos) {
      const std::string_view addOn = text.substr(plus + 1);
      for (std::size_t i = 0; i < addOn.size(); ++i)
        if (!IsDigit(addOn[i]))
          throw CodeError(shown + ": character " + std::to_string(plus + 2 + i) + " (" + ShownCharacter(addOn[i]) +
                              ") is not a digit; an add-on has 2 or 5 digits",
                          Problem::AddOn, plus + 1 + i);
      if (addOn.size() != 2 && addOn.size() != 5)
        throw CodeError(shown + ": an add-on has 2 or 5 digits, not " + std::to_string(addOn.size()), Problem::AddOn,
                        plus + 1);
      s.addOn_ = std::string(addOn);
    }

    RetailCode read;
    try {
      read = ReadRetailCode(api::InternalType(type), std::string(code));
    } catch (const ECodeError& e) { throw CodeError(shown + ": " + e.Message(), Problem::Form, start); }
    s.digits_ = read.digits;
    s.checkDigitAdded_ = read.checkDigitAdded;
    s.checkDigit_ = read.foundCheckDigit;
    s.expectedCheckDigit_ = read.expectedCheckDigit;
    s.upcA_ = read.upcA;
    s.caption_ = read.caption;
    if (validate && !s.CheckDigitOk())
      throw CodeError(shown + ": " + CheckDigitProblem(read) + " (character " +
                          std::to_string(start + CheckPosition(type, code) + 1) + ")",
                      Problem::CheckDigit, start + CheckPosition(type, code), read.expectedCheckDigit);
    return s;
  });
}

}  // namespace quillorin
