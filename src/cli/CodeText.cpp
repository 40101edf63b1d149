// Splitting "CODE+ADDON" and completing twelve digits with their check digit.
#include "CodeText.h"

#include "Ean13.h"

namespace cli {
namespace {

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

CodeText SplitCodeText(const std::string& text) {
  CodeText out;
  const auto plus = text.find('+');
  out.code = text.substr(0, plus);
  if (plus != std::string::npos) {
    out.addOn = text.substr(plus + 1);
    if (!AllDigits(out.addOn) || (out.addOn.size() != 2 && out.addOn.size() != 5))
      out.problem = "an add-on has 2 or 5 digits";
  }
  if (out.code.size() == 12 && AllDigits(out.code)) {
    out.code += static_cast<char>('0' + ExpectedCheckDigit(out.code));
    out.checkDigitAdded = true;
  }
  return out;
}

}  // namespace cli
