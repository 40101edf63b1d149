// SPDX-License-Identifier: Apache-2.0
// The check digit, the conversion order of errors and the module pattern.
#include <gtest/gtest.h>

#include "RecordingSeams.h"
#include "platform/SysUtils.h"
#include "symbol/Ean13.h"

namespace {

std::string ConversionErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EConvertError& e) { return e.Message(); }
  return "(no error)";
}

}  // namespace

TEST(Ean13, CheckDigit) {
  // clang-format off
  const struct {
    const char* code;
    bool ok;
  } cases[] = {
      {"4370148114997", true},   // 3 x 21 + 30 = 93: expected 7
      {"4820000000000", true},   // r = 0: expected 0
      {"0000000000000", true},
      {"4370148114998", false},  // last digit changed
      {"5901234123457", true},
      {"5901234123450", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RecordingMessageBox box;
    EXPECT_EQ(VerifyCheckDigit(c.code), c.ok);
    if (c.ok) {
      EXPECT_TRUE(box.messages.empty());
    } else {
      ASSERT_EQ(box.messages.size(), 1u);
      EXPECT_EQ(box.messages[0].text, "проверка валидности не пройдена!");
      EXPECT_EQ(box.messages[0].caption, "Error code...");
    }
  }
}

// Which character an error names follows the order of the conversions: the
// verification reads from the right, the pattern from the left.
TEST(Ean13, ConversionErrorNamesTheFirstNonDigitInReadingOrder) {
  const struct {
    const char* code;
    const char* byVerification;
    const char* byPattern;
  } cases[] = {
      {"4370148114 97", "' '", "' '"},
      {"4a7014811b997", "'b'", "'a'"},
      {"x37014811499y", "'y'", "'x'"},
      {"437014811499 ", "' '", "' '"},
      // The leading digit is converted before the character of position 2.
      {"xa70148114997", "'a'", "'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RecordingMessageBox box;
    EXPECT_EQ(ConversionErrorOf([&] { VerifyCheckDigit(c.code); }),
              std::string(c.byVerification) + " is not a valid integer value");
    EXPECT_EQ(ConversionErrorOf([&] { BuildModulePattern(c.code); }),
              std::string(c.byPattern) + " is not a valid integer value");
    // A wrong check digit together with a non-digit never shows the message.
    EXPECT_TRUE(box.messages.empty());
  }
}

TEST(Ean13, PatternOfTheInitialCode) {
  // 4 selects A B A A B B for positions 2 to 7.
  // clang-format off
  const std::string expected = std::string("101") +
                               "0111101" "0010001" "0001101" "0011001" "0011101" "0001001" +  // 3 7 0 1 4 8
                               "01010" +
                               "1100110" "1100110" "1011100" "1110100" "1110100" "1000100" +  // 1 1 4 9 9 7
                               "101";
  // clang-format on
  EXPECT_EQ(BuildModulePattern("4370148114997"), expected);
}

TEST(Ean13, EveryPatternHasItsGuards) {
  for (const char* code : {"0000000000000", "9999999999999", "4370148114997", "1234567890128"}) {
    SCOPED_TRACE(code);
    const std::string p = BuildModulePattern(code);
    ASSERT_EQ(p.size(), 95u);
    EXPECT_EQ(p.substr(0, 3), "101");
    EXPECT_EQ(p.substr(45, 5), "01010");  // modules 46 to 50
    EXPECT_EQ(p.substr(92), "101");
  }
  // Leading 0: the whole left half from set A, which begins every digit light
  // and ends it dark.
  const std::string zero = BuildModulePattern("0000000000000");
  for (int d = 0; d < 6; ++d) EXPECT_EQ(zero.substr(3 + 7 * d, 7), "0001101");
}

TEST(Ean13, OnlyThirteenCharactersMakeACode) {
  EXPECT_TRUE(HasEan13Length("4370148114997"));
  EXPECT_TRUE(HasEan13Length("             "));
  EXPECT_FALSE(HasEan13Length("437014811499"));
  EXPECT_FALSE(HasEan13Length("43701481149970"));
  EXPECT_FALSE(HasEan13Length(""));
}
