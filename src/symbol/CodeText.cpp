// SPDX-License-Identifier: Apache-2.0
// Splitting "TYPE:CODE+ADDON" and completing twelve digits with their check digit.
#include "symbol/CodeText.h"
#include "symbol/CheckDigit.h"

#include "symbol/Ean13.h"

namespace {

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

CodeText SplitCodeText(const std::string& text, RetailType runType) {
  CodeText out;
  out.type = runType;
  std::string rest = text;
  // Only a type's own name makes a prefix: any other text before a ':' stays
  // the code's, judged as before.
  if (const auto colon = rest.find(':'); colon != std::string::npos) {
    if (const auto type = RetailTypeFromName(std::string_view(rest).substr(0, colon))) {
      out.type = *type;
      rest = rest.substr(colon + 1);
    }
  }
  const auto plus = rest.find('+');
  out.code = rest.substr(0, plus);
  if (plus != std::string::npos) {
    out.addOn = rest.substr(plus + 1);
    if (!AllDigits(out.addOn) || (out.addOn.size() != 2 && out.addOn.size() != 5))
      out.problem = "an add-on has 2 or 5 digits";
  }
  if (out.type == RetailType::Ean13 && out.code.size() == 12 && AllDigits(out.code)) {
    out.code += static_cast<char>('0' + Gs1CheckDigit(out.code));
    out.checkDigitAdded = true;
  }
  return out;
}
