// SPDX-License-Identifier: Apache-2.0
// A code's text split, tested and described; the layout's size at any X.
#include "symbol/DescribedCode.h"
#include "symbol/CheckDigit.h"

#include "platform/PlainText.h"
#include "platform/ShownText.h"
#include "platform/SysUtils.h"
#include "symbol/CodeText.h"
#include "symbol/Ean13.h"

DescribedCode DescribeCode(const std::string& text, const SymbolStyle& style) {
  DescribedCode c;
  c.style = style;
  const CodeText parts = SplitCodeText(text);
  c.code = parts.code;
  c.addOn = parts.addOn;
  if (parts.type != RetailType::Ean13) {
    c.problem = std::string("type ") + RetailTypeTitle(parts.type) + ": labels take EAN-13 codes only";
    return c;
  }
  if (!parts.problem.empty()) {
    c.problem = "add-on '" + Printable(parts.addOn) + "': " + parts.problem;
    return c;
  }
  if (!HasEan13Length(c.code)) {
    c.problem =
        "wrong length: " + Counted(static_cast<long long>(c.code.size()), "character") + ", an EAN-13 code has 13";
    return c;
  }
  std::string pattern;
  try {
    pattern = BuildModulePattern(c.code);
    c.description = DescribeSymbol(pattern, c.code, c.style, c.addOn);
  } catch (const EConvertError& e) {  // a character of the code or its add-on that is not a digit
    c.problem = Printable(e.Message());
    return c;
  }
  c.checkGiven = c.code[12] - '0';
  c.checkComputed = Gs1CheckDigit(std::string_view(c.code).substr(0, 12));
  return c;
}
