// SPDX-License-Identifier: Apache-2.0
#pragma once
// Numbers as vector files write them: plain decimals, no exponent, the same
// text in every locale, and quick, since a file is mostly numbers.
#include <string>

// d with six decimals (six significant digits below 0.1), rounded to the
// nearest (ties to even), trailing zeros and a bare point left out; "0" for
// any zero. Beyond 1e12 in magnitude the shortest exact form is written.
void AppendNumber(std::string& out, double d);
