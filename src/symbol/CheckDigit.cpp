// SPDX-License-Identifier: Apache-2.0
// The GS1 check digit.
#include "symbol/CheckDigit.h"

int Gs1CheckDigit(std::string_view digits) {
  int sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10;
}
