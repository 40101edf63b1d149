// SPDX-License-Identifier: Apache-2.0
// StrToInt and its error text.
#include <gtest/gtest.h>

#include "platform/SysUtils.h"

TEST(StrToInt, ConvertsDecimalIntegers) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"0", 0}, {"7", 7}, {"-12", -12}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

TEST(StrToInt, RefusesAnythingElseNamingTheText) {
  for (const char* text : {"", " ", "a", "-", "+", "1 ", " 1", "2147483648", "-2147483649", "1.0", "\xd9\xa3"}) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}
