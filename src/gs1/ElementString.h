// SPDX-License-Identifier: Apache-2.0
#pragma once
// GS1 element strings: AIs and their values, read from the bracketed form
// people write ("(01)09520123456788(10)ABC123") or from the data a scanner
// transmits, and written out as a symbol encodes them.
#include <string>
#include <string_view>
#include <vector>

namespace gs1 {

struct Element {
  std::string ai, value;
  bool operator==(const Element&) const = default;
};

// The longest element string read: more than any symbol holds.
inline constexpr std::size_t kMaxElementStringLength = 4000;

// Reads and validates (ValidateElements) a bracketed element string: each
// AI of 2 to 4 digits in round brackets, then its value; "\(" stands for a
// '(' in a value. Raises Gs1Error naming the part that is wrong.
std::vector<Element> ParseElementString(std::string_view text);

// The same without the validation: only the bracketed syntax and AIs the
// table knows.
std::vector<Element> ReadElementString(std::string_view text);

// Reads the data of a GS1 symbol as a scanner transmits it after the
// symbology identifier: AIs and values run on, a GS (0x1D) after each value
// whose length the AI does not fix. Raises Gs1Error when it is not such data.
std::vector<Element> ReadTransmittedData(std::string_view data);

// The data a GS1 symbol encodes: fnc1 first, then each AI and value, fnc1
// again after each value of an AI without a predefined length that is not
// the last. The elements must be of AIs the table knows.
std::string EncodedData(const std::vector<Element>& elements, char fnc1 = '\x1d');

// "(01)09520123456788": an element as printed under its symbol.
std::string HumanReadable(const Element& element);

// All elements in the bracketed form ParseElementString reads back.
std::string Bracketed(const std::vector<Element>& elements);

}  // namespace gs1
