// SPDX-License-Identifier: Apache-2.0
#pragma once
// The GS1 check digit, the one computation behind every type's check.
#include <string_view>

// The check digit that digits (the code without its check digit, '0' to '9'
// only; nothing is converted) call for: mod 10, weights 3 and 1 from the right.
int Gs1CheckDigit(std::string_view digits);
