// SPDX-License-Identifier: Apache-2.0
// Reading retail code texts: published codes and their check digits, UPC-E
// expansions and refusals, ISBN-10 to ISBN-13, ISSN to its EAN-13 code.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "symbol/RetailCode.h"

namespace {

struct KnownCode {
  RetailType type;
  const char* input;
  const char* digits;  // what the symbol carries
  bool checkDigitAdded;
  const char* problem;  // CheckDigitProblem
  const char* caption;
  const char* upcA;  // UPC-E only
};

// clang-format off
constexpr KnownCode kKnownCodes[] = {
    // EAN-13: the window's example, and the check digit worked out.
    {RetailType::Ean13, "4370148114997",  "4370148114997", false, "", "", ""},
    {RetailType::Ean13, "437014811499",   "4370148114997", true,  "", "", ""},
    {RetailType::Ean13, "4370148114998",  "4370148114998", false, "check digit 8 is wrong: expected 7", "", ""},
    // EAN-8: published examples.
    {RetailType::Ean8, "96385074", "96385074", false, "", "", ""},
    {RetailType::Ean8, "9638507",  "96385074", true,  "", "", ""},
    {RetailType::Ean8, "5512345",  "55123457", true,  "", "", ""},
    {RetailType::Ean8, "73513538", "73513538", false, "check digit 8 is wrong: expected 7", "", ""},
    // UPC-A.
    {RetailType::UpcA, "036000291452", "036000291452", false, "", "", ""},
    {RetailType::UpcA, "03600029145",  "036000291452", true,  "", "", ""},
    {RetailType::UpcA, "012345678905", "012345678905", false, "", "", ""},
    {RetailType::UpcA, "012345678900", "012345678900", false, "check digit 0 is wrong: expected 5", "", ""},
    // UPC-E from its own digits: one of each zero-suppression rule, and
    // number system 1.
    {RetailType::UpcE, "04252614", "04252614", false, "", "", "042100005264"},
    {RetailType::UpcE, "0425261",  "04252614", true,  "", "", "042100005264"},
    {RetailType::UpcE, "425261",   "04252614", true,  "", "", "042100005264"},
    {RetailType::UpcE, "01234565", "01234565", false, "", "", "012345000065"},
    {RetailType::UpcE, "0123450",  "01234505", true,  "", "", "012000003455"},
    {RetailType::UpcE, "0123453",  "01234531", true,  "", "", "012300000451"},
    {RetailType::UpcE, "0123454",  "01234543", true,  "", "", "012340000053"},
    {RetailType::UpcE, "1123456",  "11234562", true,  "", "", "112345000062"},
    {RetailType::UpcE, "01234566", "01234566", false, "check digit 6 is wrong: expected 5", "", "012345000066"},
    // UPC-E compressed from UPC-A.
    {RetailType::UpcE, "042100005264", "04252614", false, "", "", "042100005264"},
    {RetailType::UpcE, "04210000526",  "04252614", true,  "", "", "042100005264"},
    {RetailType::UpcE, "012000003455", "01234505", false, "", "", "012000003455"},
    {RetailType::UpcE, "012300000451", "01234531", false, "", "", "012300000451"},
    {RetailType::UpcE, "012340000053", "01234543", false, "", "", "012340000053"},
    {RetailType::UpcE, "112345000062", "11234562", false, "", "", "112345000062"},
    {RetailType::UpcE, "086420000097", "08642947", false, "", "", "086420000097"},
    {RetailType::UpcE, "042100005265", "04252615", false, "check digit 5 is wrong: expected 4", "", "042100005265"},
    // ISBN-10 to ISBN-13, with and without hyphens, X and x, left-off check digits.
    {RetailType::Isbn, "0-306-40615-2",     "9780306406157", false, "", "ISBN 978-0-306-40615-7", ""},
    {RetailType::Isbn, "0306406152",        "9780306406157", false, "", "ISBN 9780306406157", ""},
    {RetailType::Isbn, "0-306-40615",       "9780306406157", true,  "", "ISBN 978-0-306-40615-7", ""},
    {RetailType::Isbn, "3-16-148410-X",     "9783161484100", false, "", "ISBN 978-3-16-148410-0", ""},
    {RetailType::Isbn, "080442957x",        "9780804429573", false, "", "ISBN 9780804429573", ""},
    {RetailType::Isbn, "1-84356-028-3",     "9781843560289", false, "", "ISBN 978-1-84356-028-9", ""},
    {RetailType::Isbn, "0-306-40615-3",     "9780306406157", false, "ISBN-10 check digit 3 is wrong: expected 2",
     "ISBN 978-0-306-40615-7", ""},
    // ISBN-13 as given, 978 and 979.
    {RetailType::Isbn, "978-3-16-148410-0",  "9783161484100", false, "", "ISBN 978-3-16-148410-0", ""},
    {RetailType::Isbn, "978-3-16-148410",    "9783161484100", true,  "", "ISBN 978-3-16-148410-0", ""},
    {RetailType::Isbn, "979-10-90636-07-1",  "9791090636071", false, "", "ISBN 979-10-90636-07-1", ""},
    {RetailType::Isbn, "9783161484101",      "9783161484101", false, "check digit 1 is wrong: expected 0",
     "ISBN 9783161484101", ""},
    // ISSN: 977, its seven digits, the issue code (00 unless given), the check digit.
    {RetailType::Issn, "0317-8471",     "9770317847001", false, "", "ISSN 0317-8471", ""},
    {RetailType::Issn, "03178471",      "9770317847001", false, "", "ISSN 0317-8471", ""},
    {RetailType::Issn, "0317-847",      "9770317847001", true,  "", "ISSN 0317-8471", ""},
    {RetailType::Issn, "0378-5955",     "9770378595002", false, "", "ISSN 0378-5955", ""},
    {RetailType::Issn, "1050-124X",     "9771050124008", false, "", "ISSN 1050-124X", ""},
    {RetailType::Issn, "1050-124x-05",  "9771050124053", false, "", "ISSN 1050-124X", ""},
    {RetailType::Issn, "0317847105",    "9770317847056", false, "", "ISSN 0317-8471", ""},
    {RetailType::Issn, "9770317847001", "9770317847001", false, "", "ISSN 0317-8471", ""},
    {RetailType::Issn, "0317-8472",     "9770317847001", false, "ISSN check digit 2 is wrong: expected 1",
     "ISSN 0317-8472", ""},
};
// clang-format on

}  // namespace

TEST(RetailCode, PublishedCodes) {
  for (const auto& c : kKnownCodes) {
    SCOPED_TRACE(std::string(RetailTypeName(c.type)) + " " + c.input);
    const RetailCode code = ReadRetailCode(c.type, c.input);
    EXPECT_EQ(code.type, c.type);
    EXPECT_EQ(code.digits, c.digits);
    EXPECT_EQ(code.checkDigitAdded, c.checkDigitAdded);
    EXPECT_EQ(CheckDigitProblem(code), c.problem);
    EXPECT_EQ(code.caption, c.caption);
    EXPECT_EQ(code.upcA, c.upcA);
  }
}

// Every UPC-E code expands to a UPC-A code that compresses back to it, for
// every sixth digit and both number systems. (A manufacturer ending in 0 with
// product 5 to 9 is written with the sixth digit 4: see the table above.)
TEST(RetailCode, UpcEExpansionRoundTrips) {
  for (const char* ns : {"0", "1"})
    for (char sixth = '0'; sixth <= '9'; ++sixth) {
      const std::string seven = std::string(ns) + "86421" + sixth;
      SCOPED_TRACE(seven);
      const std::string upcA = ExpandUpcE(seven);
      ASSERT_EQ(upcA.size(), 12u);
      EXPECT_EQ(CompressUpcA(upcA), seven + upcA.back());
    }
}

TEST(RetailCode, RefusedWithTheReason) {
  const struct {
    RetailType type;
    const char* input;
    const char* message;
  } cases[] = {
      {RetailType::Ean13, "43701481149", "EAN-13 takes 12 or 13 digits, not 11"},
      {RetailType::Ean13, "437014811499 ", "EAN-13: ' ' is not a digit"},
      {RetailType::Ean8, "963850745", "EAN-8 takes 7 or 8 digits, not 9"},
      {RetailType::Ean8, "963850a", "EAN-8: 'a' is not a digit"},
      {RetailType::Ean8,
       "963\x01"
       "507",
       "EAN-8: byte 0x01 is not a digit"},
      {RetailType::UpcA, "0360002914", "UPC-A takes 11 or 12 digits, not 10"},
      {RetailType::UpcE, "12345", "UPC-E takes 6, 7 or 8 digits, or an 11- or 12-digit UPC-A code, not 5"},
      {RetailType::UpcE, "2123456", "UPC-E has number system 0 or 1, not 2"},
      {RetailType::UpcE, "212345000065", "UPC-E has number system 0 or 1, not 2"},
      {RetailType::UpcE, "036000291452",
       "UPC-A 036000291452 cannot be compressed to UPC-E: manufacturer 36000 with product 29145 fits no"},
      // The edges of each rule: one product number too large.
      {RetailType::UpcE, "01200001000", "UPC-A 012000010002 cannot be compressed"},
      {RetailType::UpcE, "01230000100", "UPC-A 012300001007 cannot be compressed"},
      {RetailType::UpcE, "01234000010", "UPC-A 012340000107 cannot be compressed"},
      {RetailType::UpcE, "01234500004", "UPC-A 012345000041 cannot be compressed"},
      // UPC-E in another form than its UPC-A code's own: one code, one symbol.
      {RetailType::UpcE, "0120453",
       "UPC-E 0120453 is not in standard form: it stands for UPC-A 012000000454, whose UPC-E is 01204504"},
      {RetailType::UpcE, "120453", "UPC-E 120453 is not in standard form: it stands for UPC-A 012000000454"},
      {RetailType::UpcE, "01204534", "UPC-E 01204534 is not in standard form: it stands for UPC-A 012000000454"},
      {RetailType::UpcE, "1234505",
       "UPC-E 1234505 is not in standard form: it stands for UPC-A 123450000052, "
       "whose UPC-E is 12345542"},
      {RetailType::UpcE, "0000004",
       "UPC-E 0000004 is not in standard form: it stands for UPC-A 000000000000, "
       "whose UPC-E is 00000000"},
      {RetailType::Isbn, "123-4-56789-012-8", "ISBN: an ISBN-13 begins with 978 or 979, not 123"},
      {RetailType::Isbn, "0-306-4061", "ISBN takes an ISBN-10"},
      {RetailType::Isbn, "-0306406152", "ISBN: a hyphen belongs between two digits"},
      {RetailType::Isbn, "0306--406152", "ISBN: a hyphen belongs between two digits"},
      {RetailType::Isbn, "0-306-40615-2-", "ISBN: a hyphen belongs between two digits"},
      {RetailType::Isbn, "030640615Y", "ISBN: 'Y' is not a digit or X"},
      {RetailType::Isbn, "03064061X2", "ISBN: 'X' is not a digit"},
      {RetailType::Isbn, "978316148410X", "ISBN: 'X' is not a digit"},
      {RetailType::Issn, "0317-84711", "ISSN is written NNNN-NNNC"},
      {RetailType::Issn, "03-178471", "ISSN is written NNNN-NNNC"},
      {RetailType::Issn, "0317-8471-5", "ISSN is written NNNN-NNNC"},
      {RetailType::Issn, "0317-8471-0a", "ISSN: 'a' is not a digit"},
      {RetailType::Issn, "0317-847Y", "ISSN: 'Y' is not a digit or X"},
      {RetailType::Issn, "9780317847001", "ISSN: its EAN-13 code begins with 977, not 978"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(RetailTypeName(c.type)) + " " + c.input);
    try {
      ReadRetailCode(c.type, c.input);
      ADD_FAILURE() << "accepted";
    } catch (const ECodeError& e) { EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what(); }
  }
}

// A UPC-A code that does not compress says so on one line, and the rule on
// another.
TEST(RetailCode, UncompressibleUpcASaysTheRuleApart) {
  try {
    ReadRetailCode(RetailType::UpcE, "036000291452");
    ADD_FAILURE() << "accepted";
  } catch (const ECodeError& e) {
    EXPECT_EQ(e.Message(),
              "UPC-A 036000291452 cannot be compressed to UPC-E: manufacturer 36000 with product 29145 fits no "
              "zero-suppression rule");
    EXPECT_EQ(e.Rule().rfind("UPC-E holds a UPC-A code whose manufacturer number ends in 000, 100 or 200", 0), 0u)
        << e.Rule();
    EXPECT_LE(e.Rule().size(), 200u);
  }
}

TEST(RetailCode, TypeNames) {
  for (const char* name : {"ean13", "ean8", "upca", "upce", "isbn", "issn"}) {
    SCOPED_TRACE(name);
    const auto type = RetailTypeFromName(name);
    ASSERT_TRUE(type);
    EXPECT_STREQ(RetailTypeName(*type), name);
  }
  EXPECT_FALSE(RetailTypeFromName("EAN13"));
  EXPECT_FALSE(RetailTypeFromName(""));
}

// Which UPC-E inputs are codes at all, against another encoder: zint draws
// exactly those whose UPC-A code compresses back to them. The edges of each
// zero-suppression rule, then random ones (about one in ten is not in
// standard form).
TEST(RetailCode, UpcEFormsAsZintJudgesThem) {
  std::vector<std::string> inputs = {"0120453", "1234505", "0123404", "0000004", "0000000", "0100000", "1000005",
                                     "0123455", "0120003", "0100004", "0000054", "0425261", "0123450", "0123453",
                                     "0123454", "1123456", "0999994", "0999903", "0990004", "0000103", "0000013"};
  std::mt19937 random(25);
  for (int i = 0; i < 160; ++i) {
    std::string body(1, static_cast<char>('0' + random() % 2));
    // Half of them rich in zeros, where the rules meet.
    for (int k = 0; k < 6; ++k) body += i % 2 ? "00000123459"[random() % 11] : static_cast<char>('0' + random() % 10);
    inputs.push_back(body);
  }
  int refused = 0;
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    bool ours = true;
    try {
      ReadRetailCode(RetailType::UpcE, input);
    } catch (const ECodeError&) { ours = false; }
    // zint's own command line; the input is seven digits.
    FILE* zint = ::popen(("zint -b UPCE --dump -d " + input + " 2>&1").c_str(), "r");
    ASSERT_NE(zint, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, zint)) said += buffer;
    ASSERT_EQ(::pclose(zint) != -1, true);
    ASSERT_EQ(said.find("not found"), std::string::npos) << said << "(package zint)";
    const bool theirs = said.find("Invalid UPC-E data") == std::string::npos;
    EXPECT_EQ(ours, theirs) << said;
    refused += ours ? 0 : 1;
  }
  EXPECT_GT(refused, 10);  // the table does reach the forms refused
}
