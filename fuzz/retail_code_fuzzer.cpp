// SPDX-License-Identifier: Apache-2.0
// The retail code texts on any bytes: the first byte picks the type, the rest
// is the text. Every text is either refused with ECodeError or becomes a code
// whose digits, check digit and pattern hold together.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "symbol/RetailPattern.h"

namespace {

constexpr RetailType kTypes[] = {RetailType::Ean13, RetailType::Ean8, RetailType::UpcA,
                                 RetailType::UpcE,  RetailType::Isbn, RetailType::Issn};

std::size_t DigitsOf(RetailType type) {
  switch (type) {
    case RetailType::Ean8:
    case RetailType::UpcE: return 8;
    case RetailType::UpcA: return 12;
    default: return 13;
  }
}

std::size_t ModulesOf(RetailType type) {
  switch (type) {
    case RetailType::Ean8: return 67;
    case RetailType::UpcE: return 51;
    default: return 95;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RetailType type = kTypes[data[0] % 6];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  RetailCode code;
  try {
    code = ReadRetailCode(type, text);
  } catch (const ECodeError&) {
    return 0;  // refused, with its reason
  }
  FUZZ_CHECK(code.type == type, "type changed");
  FUZZ_CHECK(code.digits.size() == DigitsOf(type), "%zu digits", code.digits.size());
  FUZZ_CHECK(code.digits.find_first_not_of("0123456789") == std::string::npos, "a non-digit in %s",
             code.digits.c_str());
  const bool ownCheck = *code.checkDigitOf != '\0';  // an ISBN-10's or ISSN's, not the symbol's
  if (!ownCheck)
    FUZZ_CHECK(code.digits.back() == code.foundCheckDigit, "the symbol's check digit is not the one given");
  if (code.checkDigitAdded) FUZZ_CHECK(CheckDigitProblem(code).empty(), "an added check digit is wrong");
  if (type == RetailType::UpcE) {
    FUZZ_CHECK(ExpandUpcE(code.digits).substr(0, 11) == code.upcA.substr(0, 11), "UPC-E %s does not expand to %s",
               code.digits.c_str(), code.upcA.c_str());
    const auto back = CompressUpcA(ExpandUpcE(code.digits));
    FUZZ_CHECK(back.has_value(), "the expansion of %s does not compress", code.digits.c_str());
    // One UPC-A code, one UPC-E form.
    FUZZ_CHECK(back->compare(0, 7, code.digits, 0, 7) == 0, "UPC-E %s is not its UPC-A code's %s", code.digits.c_str(),
               back->c_str());
  }
  const RetailPattern p = BuildRetailPattern(code);
  FUZZ_CHECK(p.modules.size() == ModulesOf(type), "%zu modules", p.modules.size());
  FUZZ_CHECK(p.guards.size() == p.modules.size(), "guards and modules differ in length");
  FUZZ_CHECK(p.modules.find_first_not_of("01") == std::string::npos, "a module that is neither 0 nor 1");
  for (std::size_t k = 0; k < p.modules.size(); ++k)
    FUZZ_CHECK(p.guards[k] == '0' || p.modules[k] == '1', "a light guard module at %zu", k);
  return 0;
}
