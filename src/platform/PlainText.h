// SPDX-License-Identifier: Apache-2.0
#pragma once
// Numbers as the tool writes them in messages, reports and files, and words
// as its command line and stock files compare them.
#include <string>
#include <string_view>

// v with exactly digits decimals ("%.*f").
std::string Fixed(double v, int digits);

// v with at most digits decimals and none that are 0 at the end ("7.5",
// "11", "69.24"; 4.7625 to three as "4.763").
std::string Shortest(double v, int digits);

// v with digits decimals, or more (up to six) where that many would show it
// equal to limit although it is not: 200.3 against 200, not 200.
std::string FixedApart(double v, double limit, int digits);

// A count and its noun, the noun singular for one: "1 label", "3 labels".
std::string Counted(long long count, std::string_view noun);

// Whether a and b are the same but for the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
