// SPDX-License-Identifier: Apache-2.0
// Element strings read from brackets or from a scanner's data, and written as a symbol encodes them.
#include "gs1/ElementString.h"

#include "gs1/AiTable.h"
#include "gs1/Gs1Error.h"
#include "gs1/Validation.h"
#include "platform/ShownText.h"

namespace gs1 {
namespace {

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

}  // namespace

std::vector<Element> ReadElementString(std::string_view text) {
  if (text.size() > kMaxElementStringLength)
    throw Gs1Error("the element string is " + std::to_string(text.size()) + " characters long: at most " +
                   std::to_string(kMaxElementStringLength));
  if (text.empty() || text.front() != '(')
    throw Gs1Error("an element string starts with an AI in brackets, e.g. (01)09520123456788; not " + Quoted(text));
  std::vector<Element> elements;
  std::size_t at = 0;
  while (at < text.size()) {
    // text[at] is '('.
    const std::size_t close = text.find(')', at);
    const std::string_view ai = text.substr(at + 1, close == std::string_view::npos ? 4 : close - at - 1);
    if (close == std::string_view::npos || ai.size() < 2 || ai.size() > 4 || !AllDigits(ai))
      throw Gs1Error(Quoted(text.substr(at, close == std::string_view::npos ? 6 : close - at + 1)) +
                     " is not an AI: 2 to 4 digits in brackets");
    if (!FindAi(ai)) throw Gs1Error(UnknownAiProblem(ai));
    Element e{std::string(ai), {}};
    at = close + 1;
    // The value runs to the next '(' that is not written "\(".
    while (at < text.size() && text[at] != '(') {
      if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '(') ++at;
      e.value += text[at++];
    }
    elements.push_back(std::move(e));
  }
  return elements;
}

std::vector<Element> ParseElementString(std::string_view text) {
  std::vector<Element> elements = ReadElementString(text);
  ValidateElements(elements);
  return elements;
}

std::vector<Element> ReadTransmittedData(std::string_view data) {
  std::vector<Element> elements;
  std::size_t at = 0;
  while (at < data.size()) {
    const std::string ai = AiAtStart(data.substr(at));
    if (ai.empty()) throw Gs1Error("no AI at " + Quoted(data.substr(at)));
    const AiDefinition& d = *FindAi(ai);
    at += ai.size();
    std::size_t end = 0;
    if (d.predefinedLength) {
      end = std::min(data.size(), at + static_cast<std::size_t>(d.MaxLength()));
    } else {
      end = std::min(data.find('\x1d', at), data.size());
    }
    elements.push_back({ai, std::string(data.substr(at, end - at))});
    at = end;
    if (at < data.size() && data[at] == '\x1d') ++at;
  }
  return elements;
}

std::string EncodedData(const std::vector<Element>& elements, char fnc1) {
  std::string data(1, fnc1);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    data += elements[i].ai;
    data += elements[i].value;
    const AiDefinition* d = FindAi(elements[i].ai);
    if (i + 1 < elements.size() && !(d && d->predefinedLength)) data += fnc1;
  }
  return data;
}

std::string HumanReadable(const Element& element) { return "(" + element.ai + ")" + element.value; }

std::string Bracketed(const std::vector<Element>& elements) {
  std::string text;
  for (const Element& e : elements) {
    text += "(" + e.ai + ")";
    for (char c : e.value) {
      if (c == '(') text += '\\';
      text += c;
    }
  }
  return text;
}

}  // namespace gs1
