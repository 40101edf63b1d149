// SPDX-License-Identifier: Apache-2.0
// Reading the retail family's code texts: lengths, check digits, ISBN-10 to
// ISBN-13, ISSN to its 977 EAN-13 code, and UPC-E zero suppression.
#include "symbol/RetailCode.h"

#include <vector>

#include "platform/ShownText.h"

namespace {

struct TypeName {
  RetailType type;
  const char* name;
  const char* title;
};

// clang-format off
constexpr TypeName kTypeNames[] = {
    {RetailType::Ean13, "ean13", "EAN-13"},
    {RetailType::Ean8,  "ean8",  "EAN-8"},
    {RetailType::UpcA,  "upca",  "UPC-A"},
    {RetailType::UpcE,  "upce",  "UPC-E"},
    {RetailType::Isbn,  "isbn",  "ISBN"},
    {RetailType::Issn,  "issn",  "ISSN"},
};
// clang-format on

const TypeName& NameOf(RetailType type) {
  for (const auto& n : kTypeNames)
    if (n.type == type) return n;
  return kTypeNames[0];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Raises ECodeError naming the first character of text that is not a digit.
void RequireDigits(RetailType type, std::string_view text) {
  for (char c : text)
    if (!IsDigit(c))
      throw ECodeError(std::string(RetailTypeTitle(type)) + ": " + ShownCharacter(c) + " is not a digit");
}

std::string CountText(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// The ISBN-10 and ISSN check character: weights from `top` down to 2, and
// (11 - sum mod 11) mod 11, with 10 written X.
char Mod11CheckCharacter(std::string_view digits, int top) {
  int sum = 0, weight = top;
  for (char c : digits) sum += (c - '0') * weight--;
  const int check = (11 - sum % 11) % 11;
  return check == 10 ? 'X' : static_cast<char>('0' + check);
}

char Gs1CheckCharacter(std::string_view digits) { return static_cast<char>('0' + Gs1CheckDigit(digits)); }

// Codes of plain digits: the full length with its check digit, or one less.
RetailCode ReadPlainDigits(RetailType type, const std::string& text, std::size_t length) {
  RequireDigits(type, text);
  RetailCode code;
  code.type = type;
  if (text.size() == length - 1) {
    code.digits = text + Gs1CheckCharacter(text);
    code.checkDigitAdded = true;
  } else if (text.size() == length) {
    code.digits = text;
  } else {
    throw ECodeError(std::string(RetailTypeTitle(type)) + " takes " + std::to_string(length - 1) + " or " +
                     std::to_string(length) + " digits, not " + std::to_string(text.size()));
  }
  code.foundCheckDigit = code.digits.back();
  code.expectedCheckDigit = Gs1CheckCharacter(std::string_view(code.digits).substr(0, length - 1));
  return code;
}

// Why a UPC-A code does not compress, in the user's terms: what is wrong,
// and apart from it the rule.
ECodeError UpcENotPossible(const std::string& upcA) {
  return ECodeError("UPC-A " + upcA + " cannot be compressed to UPC-E: manufacturer " + upcA.substr(1, 5) +
                        " with product " + upcA.substr(6, 5) + " fits no zero-suppression rule",
                    "UPC-E holds a UPC-A code whose manufacturer number ends in 000, 100 or 200 (product up to 999), "
                    "in 00 (up to 99) or in 0 (up to 9), or whose product is 5 to 9");
}

void RequireUpcENumberSystem(char numberSystem) {
  if (numberSystem != '0' && numberSystem != '1')
    throw ECodeError(std::string("UPC-E has number system 0 or 1, not ") + numberSystem);
}

RetailCode ReadUpcE(const std::string& text) {
  RequireDigits(RetailType::UpcE, text);
  RetailCode code;
  code.type = RetailType::UpcE;
  switch (text.size()) {
    case 6:
    case 7:
    case 8: {
      const std::string body = text.size() == 6 ? "0" + text : text.substr(0, 7);
      RequireUpcENumberSystem(body[0]);
      const std::string upcA = ExpandUpcE(body);
      // Each UPC-A code has one UPC-E form; another one that expands to it
      // would give the same code a second symbol.
      if (const auto standard = CompressUpcA(upcA); !standard || standard->compare(0, 7, body) != 0)
        throw ECodeError("UPC-E " + text + " is not in standard form: it stands for UPC-A " + upcA +
                         ", whose UPC-E is " + standard.value_or("none"));
      code.expectedCheckDigit = upcA.back();
      code.checkDigitAdded = text.size() < 8;
      code.foundCheckDigit = code.checkDigitAdded ? code.expectedCheckDigit : text.back();
      code.digits = body + code.foundCheckDigit;
      code.upcA = upcA.substr(0, 11) + code.foundCheckDigit;
      return code;
    }
    case 11:
    case 12: {
      RequireUpcENumberSystem(text[0]);
      code.expectedCheckDigit = Gs1CheckCharacter(std::string_view(text).substr(0, 11));
      code.checkDigitAdded = text.size() == 11;
      code.foundCheckDigit = code.checkDigitAdded ? code.expectedCheckDigit : text.back();
      code.upcA = text.substr(0, 11) + code.foundCheckDigit;
      const auto upcE = CompressUpcA(code.upcA);
      if (!upcE) throw UpcENotPossible(code.upcA);
      code.digits = *upcE;
      return code;
    }
    default:
      throw ECodeError("UPC-E takes 6, 7 or 8 digits, or an 11- or 12-digit UPC-A code, not " +
                       std::to_string(text.size()));
  }
}

// The text without its hyphens; each hyphen must stand between two other
// characters and never next to another.
std::string WithoutHyphens(RetailType type, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-') {
      out += text[i];
      continue;
    }
    if (i == 0 || i + 1 == text.size() || text[i + 1] == '-')
      throw ECodeError(std::string(RetailTypeTitle(type)) + ": a hyphen belongs between two digits");
  }
  return out;
}

RetailCode ReadIsbn(const std::string& text) {
  const std::string bare = WithoutHyphens(RetailType::Isbn, text);
  const bool hyphenated = bare.size() != text.size();
  RetailCode code;
  code.type = RetailType::Isbn;
  if (bare.size() == 9 || bare.size() == 10) {
    // ISBN-10: nine digits and a check character that may be X.
    const std::string body = bare.substr(0, 9);
    RequireDigits(RetailType::Isbn, body);
    code.expectedCheckDigit = Mod11CheckCharacter(body, 10);
    code.checkDigitOf = "ISBN-10 ";
    code.checkDigitAdded = bare.size() == 9;
    if (!code.checkDigitAdded) {
      const char last = bare.back() == 'x' ? 'X' : bare.back();
      if (!IsDigit(last) && last != 'X')
        throw ECodeError(std::string("ISBN: ") + ShownCharacter(bare.back()) + " is not a digit or X");
      code.foundCheckDigit = last;
    } else {
      code.foundCheckDigit = code.expectedCheckDigit;
    }
    code.digits = "978" + body + Gs1CheckCharacter("978" + body);
    // The ISBN-10's groups carry over unchanged behind 978.
    std::string shown = code.checkDigitAdded ? text : text.substr(0, text.size() - 1);
    if (hyphenated)
      shown = "978-" + shown + (code.checkDigitAdded ? "-" : "");
    else
      shown = "978" + shown;
    code.caption = "ISBN " + shown + code.digits.back();
    return code;
  }
  if (bare.size() == 12 || bare.size() == 13) {
    RequireDigits(RetailType::Isbn, bare);
    const std::string prefix = bare.substr(0, 3);
    if (prefix != "978" && prefix != "979") throw ECodeError("ISBN: an ISBN-13 begins with 978 or 979, not " + prefix);
    RetailCode digits = ReadPlainDigits(RetailType::Isbn, bare, 13);
    digits.caption = "ISBN " + text;
    if (digits.checkDigitAdded) {
      if (hyphenated) digits.caption += '-';
      digits.caption += digits.digits.back();
    }
    return digits;
  }
  throw ECodeError(
      "ISBN takes an ISBN-10 (10 characters, the last may be X) or an ISBN-13 (13 digits), hyphens "
      "allowed, or either without its check digit; not " +
      CountText(bare.size()));
}

// Splits text at its hyphens.
std::vector<std::string> HyphenParts(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '-')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

RetailCode ReadIssn(const std::string& text) {
  static const char* const kForm =
      "ISSN is written NNNN-NNNC (C a digit or X; the hyphen may be left out, C too), optionally followed by -NN "
      "(the issue code), or as its 977 EAN-13 code";
  const std::vector<std::string> parts = HyphenParts(text);
  std::string issn, issue = "00";
  if (parts.size() == 1 && (parts[0].size() == 12 || parts[0].size() == 13)) {
    // Its EAN-13 code: 977, seven ISSN digits, the issue code, the check digit.
    RequireDigits(RetailType::Issn, parts[0]);
    if (parts[0].compare(0, 3, "977") != 0)
      throw ECodeError("ISSN: its EAN-13 code begins with 977, not " + parts[0].substr(0, 3));
    RetailCode code = ReadPlainDigits(RetailType::Issn, parts[0], 13);
    const std::string seven = code.digits.substr(3, 7);
    code.caption = "ISSN " + seven.substr(0, 4) + "-" + seven.substr(4) + Mod11CheckCharacter(seven, 8);
    return code;
  }
  if (parts.size() == 1 && (parts[0].size() == 7 || parts[0].size() == 8)) {
    issn = parts[0];
  } else if (parts.size() == 1 && parts[0].size() == 10) {
    issn = parts[0].substr(0, 8);
    issue = parts[0].substr(8);
  } else if (parts.size() == 2 && parts[0].size() == 4 && (parts[1].size() == 3 || parts[1].size() == 4)) {
    issn = parts[0] + parts[1];
  } else if (parts.size() == 2 && (parts[0].size() == 7 || parts[0].size() == 8) && parts[1].size() == 2) {
    issn = parts[0];
    issue = parts[1];
  } else if (parts.size() == 3 && parts[0].size() == 4 && (parts[1].size() == 3 || parts[1].size() == 4) &&
             parts[2].size() == 2) {
    issn = parts[0] + parts[1];
    issue = parts[2];
  } else {
    throw ECodeError(kForm);
  }
  const std::string seven = issn.substr(0, 7);
  RequireDigits(RetailType::Issn, seven);
  RequireDigits(RetailType::Issn, issue);
  RetailCode code;
  code.type = RetailType::Issn;
  code.expectedCheckDigit = Mod11CheckCharacter(seven, 8);
  code.checkDigitOf = "ISSN ";
  code.checkDigitAdded = issn.size() == 7;
  if (!code.checkDigitAdded) {
    const char last = issn.back() == 'x' ? 'X' : issn.back();
    if (!IsDigit(last) && last != 'X')
      throw ECodeError(std::string("ISSN: ") + ShownCharacter(issn.back()) + " is not a digit or X");
    code.foundCheckDigit = last;
  } else {
    code.foundCheckDigit = code.expectedCheckDigit;
  }
  const std::string twelve = "977" + seven + issue;
  code.digits = twelve + Gs1CheckCharacter(twelve);
  code.caption = "ISSN " + seven.substr(0, 4) + "-" + seven.substr(4) + code.foundCheckDigit;
  return code;
}

}  // namespace

const char* RetailTypeName(RetailType type) { return NameOf(type).name; }
const char* RetailTypeTitle(RetailType type) { return NameOf(type).title; }

std::optional<RetailType> RetailTypeFromName(std::string_view name) {
  for (const auto& n : kTypeNames)
    if (name == n.name) return n.type;
  return std::nullopt;
}

// The zero-suppression table: the sixth UPC-E digit says where the
// manufacturer number ends and how many zeros the product number lost.
std::string ExpandUpcE(std::string_view upcE) {
  const std::string ns(1, upcE[0]);
  const std::string d(upcE.substr(1, 6));
  std::string manufacturer, product;
  switch (d[5]) {
    case '0':
    case '1':
    case '2':  // manufacturer d1 d2 d6 0 0, product 0 0 d3 d4 d5
      manufacturer = d.substr(0, 2) + d[5] + "00";
      product = "00" + d.substr(2, 3);
      break;
    case '3':  // manufacturer d1 d2 d3 0 0, product 0 0 0 d4 d5
      manufacturer = d.substr(0, 3) + "00";
      product = "000" + d.substr(3, 2);
      break;
    case '4':  // manufacturer d1 d2 d3 d4 0, product 0 0 0 0 d5
      manufacturer = d.substr(0, 4) + "0";
      product = "0000" + d.substr(4, 1);
      break;
    default:  // manufacturer d1 ... d5, product 0 0 0 0 d6
      manufacturer = d.substr(0, 5);
      product = "0000" + d.substr(5, 1);
      break;
  }
  const std::string eleven = ns + manufacturer + product;
  return eleven + Gs1CheckCharacter(eleven);
}

std::optional<std::string> CompressUpcA(std::string_view upcA) {
  if (upcA.size() != 12 || (upcA[0] != '0' && upcA[0] != '1')) return std::nullopt;
  const std::string m(upcA.substr(1, 5)), p(upcA.substr(6, 5));
  std::string six;
  if (m.compare(3, 2, "00") == 0 && m[2] <= '2' && p.compare(0, 2, "00") == 0)
    six = m.substr(0, 2) + p.substr(2, 3) + m[2];
  else if (m.compare(3, 2, "00") == 0 && p.compare(0, 3, "000") == 0)
    six = m.substr(0, 3) + p.substr(3, 2) + "3";
  else if (m[4] == '0' && p.compare(0, 4, "0000") == 0)
    six = m.substr(0, 4) + p[4] + "4";
  else if (p.compare(0, 4, "0000") == 0 && p[4] >= '5')
    six = m + p[4];
  else
    return std::nullopt;
  return std::string(1, upcA[0]) + six + upcA[11];
}

RetailCode ReadRetailCode(RetailType type, const std::string& text) {
  switch (type) {
    case RetailType::Ean13: return ReadPlainDigits(type, text, 13);
    case RetailType::Ean8: return ReadPlainDigits(type, text, 8);
    case RetailType::UpcA: return ReadPlainDigits(type, text, 12);
    case RetailType::UpcE: return ReadUpcE(text);
    case RetailType::Isbn: return ReadIsbn(text);
    case RetailType::Issn: return ReadIssn(text);
  }
  throw ECodeError("unknown code type");
}

std::string CheckDigitProblem(const RetailCode& code) {
  if (code.foundCheckDigit == code.expectedCheckDigit) return {};
  return std::string(code.checkDigitOf) + "check digit " + code.foundCheckDigit + " is wrong: expected " +
         code.expectedCheckDigit;
}

const char* ReaderFormatOf(RetailType type) {
  switch (type) {
    case RetailType::Ean8: return "EAN-8";
    case RetailType::UpcA: return "UPC-A";
    case RetailType::UpcE: return "UPC-E";
    case RetailType::Ean13:
    case RetailType::Isbn:
    case RetailType::Issn: break;
  }
  return "EAN-13";
}
