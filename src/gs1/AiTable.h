// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Application Identifiers this tool knows, each with its format, the
// AIs it needs or excludes, and its role in a GS1 Digital Link URI.
#include <string>
#include <string_view>
#include <vector>

namespace gs1 {

enum class CharacterSet {
  Digits,  // N: 0-9
  Cset82,  // X: GS1's 82 characters (ISO 646 less space, # $ @ [ \ ] ^ ` { | } ~)
  Cset39,  // Y: 0-9, A-Z, # - /
};

// What a component's characters must also satisfy, beyond their set.
enum class Rule {
  CheckDigit,    // the last digit is the GS1 mod-10 check digit of those before
  Date,          // YYMMDD, a day that exists
  DateZeroDay,   // YYMMDD, DD may be 00 (no day given)
  HourMinute,    // HHMM
  DateHour,      // YYMMDDHH
  MinuteSecond,  // MM, optionally SS
  Zero,          // the digit 0
  NonZero,       // not all zeros
  NoZeroPrefix,  // no leading 0 (unless it is 0 alone)
  PieceOfTotal,  // PPTT: 01 <= piece <= total
};

struct Component {
  CharacterSet set = CharacterSet::Digits;
  int min = 0, max = 0;   // its length
  bool optional = false;  // may be left off (the last components only)
  std::vector<Rule> rules;
};

struct AiDefinition {
  std::string first, last;        // the AI, or the first and last of a range of them (3100-3105)
  bool predefinedLength = false;  // its length is known from the AI: no FNC1 after it
  std::vector<Component> components;
  // Each group needs one of its AIs beside it ("31nn": n is any digit).
  std::vector<std::vector<std::string>> requires_;
  std::vector<std::string> excludes;  // AIs that may not stand beside it
  bool primaryKey = false;            // a GS1 Digital Link primary key
  // Its key qualifiers, in their order in a Digital Link path; each
  // sequence is one alternative (01: 22, 10, 21 or 235).
  std::vector<std::vector<std::string>> qualifiers;
  std::string title;

  int MinLength() const;
  int MaxLength() const;
  bool FixedLength() const { return MinLength() == MaxLength(); }
};

// The definition of an AI as written (2 to 4 digits), or nullptr.
const AiDefinition* FindAi(std::string_view ai);

// The AI that data starts with (as a scanner transmits it: AI and value
// with nothing between), or "" when it starts with none this table knows.
std::string AiAtStart(std::string_view data);

// Why ai is no AI of the table, for a message: "(3106) ...".
std::string UnknownAiProblem(std::string_view ai);

// Whether an AI matches a pattern of the table ("310n", "31nn", "01").
bool MatchesPattern(std::string_view ai, std::string_view pattern);

// The whole table, in the order of the AIs.
const std::vector<AiDefinition>& AllAis();

}  // namespace gs1
