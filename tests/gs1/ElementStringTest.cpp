// SPDX-License-Identifier: Apache-2.0
// Element strings in brackets: what each encodes (FNC1 first, a GS after a
// value of unfixed length that is not last) and every rule that refuses one.
#include <gtest/gtest.h>

#include <string>

#include "gs1/AiTable.h"
#include "gs1/ElementString.h"
#include "gs1/Gs1Error.h"

namespace {

// The encoded data with FNC1 shown as '|'.
std::string Shown(const std::string& data) {
  std::string out = data;
  for (char& c : out)
    if (c == '\x1d') c = '|';
  return out;
}

struct Case {
  const char* input;
  const char* encoded;  // '|' for FNC1; "" when refused
  const char* problem;  // the message when refused
};

// clang-format off
const Case kCases[] = {
    // Encoded: FNC1 first, separators only after unfixed lengths that are not last.
    {"(01)09520123456788",                     "|0109520123456788", ""},
    {"(01)09520123456788(10)ABC123(17)270101", "|010952012345678810ABC123|17270101", ""},
    {"(01)09520123456788(17)270101(10)ABC123", "|01095201234567881727010110ABC123", ""},
    {"(01)09520123456788(3103)000123(21)X1",   "|0109520123456788310300012321X1", ""},
    {"(01)09520123456788(21)12345(422)250",    "|01095201234567882112345|422250", ""},
    {"(01)09520123456788(17)270100",           "|010952012345678817270100", ""},  // DD 00: no day given
    {"(01)09520123456788(17)240229",           "|010952012345678817240229", ""},  // a leap year
    {"(00)106141412345678908",                 "|00106141412345678908", ""},
    {"(00)106141412345678908(02)09520123456788(37)12", "|0010614141234567890802095201234567883712", ""},
    {"(414)9520123456788(254)32a",             "|4149520123456788254" "32a", ""},
    {"(8003)09520123456788AB-1",               "|800309520123456788AB-1", ""},
    {"(01)09520123456788(10)A\\(B)C",          "|010952012345678810A(B)C", ""},  // "\(" is a '(' in a value
    {"(01)09520123456788(7003)2701011230",     "|010952012345678870032701011230", ""},
    {"(01)09520123456788(8008)27010112",       "|0109520123456788800827010112", ""},
    {"(01)09520123456788(91)any-text!",        "|010952012345678891any-text!", ""},
    // Syntax.
    {"0109520123456788",                       "", "an element string starts with an AI in brackets, e.g. (01)09520123456788; not '0109520123456788'"},
    {"(1)ABC",                                 "", "'(1)' is not an AI: 2 to 4 digits in brackets"},
    {"(01)09520123456788(10",                  "", "'(10' is not an AI: 2 to 4 digits in brackets"},
    {"(01)",                                   "", "(01) has no value: it takes 14 digits"},
    {"(4300)ABC",                              "", "(4300) is not an Application Identifier this tool knows"},
    {"(01)09520123456788(3106)000123",         "", "(3106) is not an Application Identifier: the last digit of 310n gives the number of decimals, 0 to 5"},
    // Length.
    {"(01)0952012345678",                      "", "(01) '0952012345678' is 13 digits long: it takes 14"},
    {"(01)09520123456788(10)ABCDEFGHIJKLMNOPQRSTU", "", "(10) 'ABCDEFGHIJKLMNOPQRSTU' is 21 characters long: it takes at most 20"},
    {"(01)09520123456788(7007)2701",           "", "(7007) '2701' is 4 digits long: it takes 6 or 12"},
    // Character sets.
    {"(01)0952012345678A",                     "", "(01) '0952012345678A': 'A' is not a digit"},
    {"(01)09520123456788(10)AB C",             "", "(10) 'AB C': ' ' is not in GS1's 82-character set"},
    {"(01)09520123456788(21)A~1",              "", "(21) 'A~1': '~' is not in GS1's 82-character set"},
    {"(8010)AB#1(8011)12",                     "", ""},
    {"(8010)ab",                               "", "(8010) 'ab': 'a' is not in GS1's 39-character set (0-9, A-Z, # - /)"},
    // Check digits.
    {"(01)09520123456789",                     "", "(01) check digit 9 is wrong: expected 8"},
    {"(00)106141412345678900",                 "", "(00) check digit 0 is wrong: expected 8"},
    {"(414)9520123456780",                     "", "(414) check digit 0 is wrong: expected 8"},
    {"(8003)09520123456780",                   "", "(8003) check digit 0 is wrong: expected 8"},
    {"(8003)19520123456788",                   "", "(8003) '19520123456788': its first digit must be 0"},
    // Dates and times.
    {"(01)09520123456788(17)271301",           "", "(17) '271301': month 13 does not exist"},
    {"(01)09520123456788(17)270230",           "", "(17) '270230': day 30 does not exist in month 02"},
    {"(01)09520123456788(17)250229",           "", "(17) '250229': day 29 does not exist in month 02"},
    {"(01)09520123456788(7006)270100",         "", "(7006) '270100': day 00 does not exist (only (11) to (17) leave the day out as 00)"},
    {"(01)09520123456788(7003)2701012460",     "", "(7003) '2701012460': hour 24 does not exist"},
    {"(01)09520123456788(8008)270101126",      "", "(8008) '270101126': minutes and seconds take 2 or 4 digits (MM or MMSS)"},
    // Pairs.
    {"(01)09520123456788(02)09520123456788",   "", "(01) and (02) may not stand together"},
    {"(02)09520123456788",                     "", "(02) needs (37) beside it"},
    {"(21)12345",                              "", "(21) needs (01) or (8006) beside it"},
    {"(10)ABC",                                "", "(10) needs (01), (02), (8006) or (8026) beside it"},
    {"(01)09520123456788(3100)000123(3102)000123", "", "(3100) and (3102) may not stand together"},
    {"(01)09520123456788(10)A(10)B",           "", "(10) appears twice, with different values"},
};
// clang-format on

}  // namespace

TEST(Gs1ElementString, EncodedDataAndRefusals) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    try {
      const auto elements = gs1::ParseElementString(c.input);
      EXPECT_STREQ(c.problem, "");
      if (*c.encoded) { EXPECT_EQ(Shown(gs1::EncodedData(elements)), c.encoded); }
      // The bracketed form reads back as the same elements.
      EXPECT_EQ(gs1::ReadElementString(gs1::Bracketed(elements)), elements);
    } catch (const gs1::Gs1Error& e) { EXPECT_EQ(e.Message(), c.problem); }
  }
}

TEST(Gs1ElementString, TransmittedDataReadsBackAsTheElements) {
  for (const Case& c : kCases) {
    if (*c.problem) continue;
    SCOPED_TRACE(c.input);
    const auto elements = gs1::ParseElementString(c.input);
    EXPECT_EQ(gs1::ReadTransmittedData(gs1::EncodedData(elements).substr(1)), elements);
  }
  EXPECT_THROW(gs1::ReadTransmittedData("4300ABC"), gs1::Gs1Error);
}

TEST(Gs1AiTable, HoldsEveryAiOfRetailAndLogistics) {
  for (const char* ai :
       {"00",  "01",  "02",  "10",  "11",  "12",  "13",   "15",   "16",   "17",   "20",   "21",  "22",  "30",
        "37",  "240", "241", "250", "251", "253", "254",  "3100", "3695", "3900", "3955", "400", "401", "402",
        "403", "410", "417", "420", "421", "422", "7003", "8003", "8004", "8008", "8020", "90",  "91",  "99"}) {
    SCOPED_TRACE(ai);
    EXPECT_NE(gs1::FindAi(ai), nullptr);
  }
  EXPECT_EQ(gs1::FindAi("3106"), nullptr);
  EXPECT_EQ(gs1::FindAi("3170"), nullptr);
  EXPECT_EQ(gs1::FindAi("1"), nullptr);
  EXPECT_EQ(gs1::AiAtStart("3103000123"), "3103");
  EXPECT_EQ(gs1::AiAtStart("0109520123456788"), "01");
  EXPECT_TRUE(gs1::FindAi("01")->predefinedLength);
  EXPECT_FALSE(gs1::FindAi("422")->predefinedLength);
}
