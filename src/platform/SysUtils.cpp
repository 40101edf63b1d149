// SPDX-License-Identifier: Apache-2.0
// StrToInt and its error.
#include "platform/SysUtils.h"

#include <string.h>
#include <climits>

std::string Exception::Reason() const {
  if (!reason_.empty()) return reason_;
  if (systemError_ == 0) return {};
  char buf[128];
  return ::strerror_r(systemError_, buf, sizeof buf);  // the GNU form: thread-safe, returns the text
}

int StrToInt(const std::string& text) {
  auto fail = [&]() -> int { throw EConvertError("'" + text + "' is not a valid integer value"); };
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return fail();
    value = value * 10 + (ch - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return fail();
  return static_cast<int>(value);
}
