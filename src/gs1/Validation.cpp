// SPDX-License-Identifier: Apache-2.0
// Each value against its AI's format and rules, then the AIs against each other.
#include "gs1/Validation.h"

#include <algorithm>

#include "gs1/Gs1Error.h"
#include "platform/ShownText.h"

namespace gs1 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool InCset82(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c)) return true;
  constexpr std::string_view kOthers = "!\"%&'()*+,-./:;<=>?_";
  return kOthers.find(c) != std::string_view::npos;
}

bool InCset39(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '#' || c == '-' || c == '/'; }

bool InSet(CharacterSet set, char c) {
  switch (set) {
    case CharacterSet::Digits: return IsDigit(c);
    case CharacterSet::Cset82: return InCset82(c);
    case CharacterSet::Cset39: return InCset39(c);
  }
  return false;
}

const char* SetName(CharacterSet set) {
  switch (set) {
    case CharacterSet::Digits: return "a digit";
    case CharacterSet::Cset82: return "in GS1's 82-character set";
    case CharacterSet::Cset39: return "in GS1's 39-character set (0-9, A-Z, # - /)";
  }
  return "";
}

int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::string Two(int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// Whether the value's characters are all of one kind, for "digits" or "characters" in a message.
const char* UnitsOf(const AiDefinition& d) {
  for (const Component& c : d.components)
    if (c.set != CharacterSet::Digits) return "characters";
  return "digits";
}

// The lengths an AI takes, as a message says them: "14", "at most 20", "4 to 18", "6 or 12".
std::string LengthsOf(const AiDefinition& d) {
  const int min = d.MinLength(), max = d.MaxLength();
  if (min == max) return std::to_string(min);
  bool fixedTail = true;  // an optional last part of fixed length: one length or the other
  for (const Component& c : d.components) fixedTail = fixedTail && c.min == c.max;
  if (fixedTail) return std::to_string(min) + " or " + std::to_string(max);
  if (min == 1) return "at most " + std::to_string(max);
  return std::to_string(min) + " to " + std::to_string(max);
}

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Two-digit years: GS1's window places them from 1951-ish to 2050-ish, where every fourth is a leap year.
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return kDays[month - 1];
}

// A YYMMDD date's problem, or "".
std::string DateProblem(std::string_view yymmdd, bool zeroDay) {
  const int year = Number(yymmdd.substr(0, 2)), month = Number(yymmdd.substr(2, 2)), day = Number(yymmdd.substr(4, 2));
  if (month < 1 || month > 12) return "month " + Two(month) + " does not exist";
  if (day == 0) return zeroDay ? "" : "day 00 does not exist (only (11) to (17) leave the day out as 00)";
  if (day > DaysIn(month, year)) return "day " + Two(day) + " does not exist in month " + Two(month);
  return {};
}

std::string HourProblem(std::string_view hh) {
  return Number(hh) > 23 ? "hour " + std::string(hh) + " does not exist" : std::string();
}

std::string MinuteProblem(std::string_view mm, const char* what = "minute") {
  return Number(mm) > 59 ? std::string(what) + " " + std::string(mm) + " does not exist" : std::string();
}

// A component's problem under one rule, or "".
std::string RuleProblem(Rule rule, std::string_view part) {
  switch (rule) {
    case Rule::CheckDigit: {
      const int expected = CheckDigitOf(part.substr(0, part.size() - 1));
      if (part.back() - '0' == expected) return {};
      return std::string("check digit ") + part.back() + " is wrong: expected " + static_cast<char>('0' + expected);
    }
    case Rule::Date: return DateProblem(part, false);
    case Rule::DateZeroDay: return DateProblem(part, true);
    case Rule::HourMinute: {
      const std::string hour = HourProblem(part.substr(0, 2));
      return hour.empty() ? MinuteProblem(part.substr(2, 2)) : hour;
    }
    case Rule::DateHour: {
      const std::string date = DateProblem(part.substr(0, 6), false);
      return date.empty() ? HourProblem(part.substr(6, 2)) : date;
    }
    case Rule::MinuteSecond: {
      if (part.size() != 2 && part.size() != 4) return "minutes and seconds take 2 or 4 digits (MM or MMSS)";
      const std::string minute = MinuteProblem(part.substr(0, 2));
      if (!minute.empty() || part.size() == 2) return minute;
      return MinuteProblem(part.substr(2, 2), "second");
    }
    case Rule::Zero: return part == "0" ? std::string() : "its first digit must be 0";
    case Rule::NonZero:
      return part.find_first_not_of('0') == std::string_view::npos ? "it must not be all zeros" : std::string();
    case Rule::NoZeroPrefix: return part.size() > 1 && part[0] == '0' ? "it must not start with 0" : std::string();
    case Rule::PieceOfTotal: {
      const int piece = Number(part.substr(0, 2)), total = Number(part.substr(2, 2));
      if (piece >= 1 && total >= 1 && piece <= total) return {};
      return "piece " + std::string(part.substr(0, 2)) + " of " + std::string(part.substr(2, 2)) +
             ": the piece and the total must be 01 to 99, the piece no more than the total";
    }
  }
  return {};
}

std::string Shown(const std::string& ai) { return "(" + ai + ")"; }

// "(01)", "(01) or (8006)", "(01), (02), (8006) or (8026)".
std::string OneOf(const std::vector<std::string>& ais) {
  std::string text;
  for (std::size_t i = 0; i < ais.size(); ++i) {
    if (i > 0) text += i + 1 == ais.size() ? " or " : ", ";
    text += Shown(ais[i]);
  }
  return text;
}

}  // namespace

int CheckDigitOf(std::string_view digits) {
  int sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight) sum += (*it - '0') * weight;
  return (10 - sum % 10) % 10;
}

std::string ValueProblem(const AiDefinition& d, const Element& e) {
  const std::string head = Shown(e.ai) + " " + Quoted(e.value);
  const int length = static_cast<int>(e.value.size());
  const std::string lengthProblem =
      head + " is " + std::to_string(length) + " " + UnitsOf(d) + " long: it takes " + LengthsOf(d);
  if (e.value.empty()) return Shown(e.ai) + " has no value: it takes " + LengthsOf(d) + " " + UnitsOf(d);
  if (length < d.MinLength() || length > d.MaxLength()) return lengthProblem;
  std::size_t at = 0;
  for (const Component& c : d.components) {
    const std::size_t left = e.value.size() - at;
    if (left == 0 && c.optional) break;
    const std::size_t take = c.min == c.max ? static_cast<std::size_t>(c.max) : left;
    if (take > left) return lengthProblem;
    const std::string_view part = std::string_view(e.value).substr(at, take);
    for (char ch : part)
      if (!InSet(c.set, ch)) return head + ": " + Quoted(std::string_view(&ch, 1)) + " is not " + SetName(c.set);
    for (Rule rule : c.rules)
      if (const std::string problem = RuleProblem(rule, part); !problem.empty())
        return rule == Rule::CheckDigit ? Shown(e.ai) + " " + problem : head + ": " + problem;
    at += take;
  }
  if (at != e.value.size()) return lengthProblem;
  return {};
}

std::string PairingProblem(const std::vector<Element>& elements) {
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::size_t j = i + 1; j < elements.size(); ++j)
      if (elements[i].ai == elements[j].ai && elements[i].value != elements[j].value)
        return Shown(elements[i].ai) + " appears twice, with different values";
  const auto present = [&](const std::string& pattern, const std::string& self) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const Element& e) { return e.ai != self && MatchesPattern(e.ai, pattern); });
  };
  for (const Element& e : elements) {
    const AiDefinition* d = FindAi(e.ai);
    if (!d) return UnknownAiProblem(e.ai);
    for (const std::string& pattern : d->excludes)
      if (present(pattern, e.ai)) {
        const auto other = std::find_if(elements.begin(), elements.end(), [&](const Element& o) {
          return o.ai != e.ai && MatchesPattern(o.ai, pattern);
        });
        return Shown(e.ai) + " and " + Shown(other->ai) + " may not stand together";
      }
    for (const std::vector<std::string>& group : d->requires_)
      if (std::none_of(group.begin(), group.end(), [&](const std::string& p) { return present(p, e.ai); }))
        return Shown(e.ai) + " needs " + OneOf(group) + " beside it";
  }
  return {};
}

void ValidateElements(const std::vector<Element>& elements) {
  if (elements.empty()) throw Gs1Error("the element string holds no AI");
  for (const Element& e : elements) {
    const AiDefinition* d = FindAi(e.ai);
    if (!d) throw Gs1Error(UnknownAiProblem(e.ai));
    if (const std::string problem = ValueProblem(*d, e); !problem.empty()) throw Gs1Error(problem);
  }
  if (const std::string problem = PairingProblem(elements); !problem.empty()) throw Gs1Error(problem);
}

}  // namespace gs1
