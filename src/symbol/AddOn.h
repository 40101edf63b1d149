// SPDX-License-Identifier: Apache-2.0
#pragma once
// The EAN-2 and EAN-5 add-on symbols: a start guard "1011", then each digit's
// seven modules from number set A or B as the add-on's value selects, with
// "01" between digits.
#include <string>

// Whether text can be an add-on: 2 or 5 characters.
bool HasAddOnLength(const std::string& text);

// The module pattern of a 2- or 5-digit add-on (20 or 47 modules). Raises
// EConvertError naming the first character that is not a digit.
std::string BuildAddOnPattern(const std::string& digits);
