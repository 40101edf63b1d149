// SPDX-License-Identifier: Apache-2.0
// Code texts read through the library's C++ interface: every retail type
// with its add-on and its check digit worked out, and each wrong input
// named with what is wrong and where.
#include <gtest/gtest.h>

#include <quillorin/quillorin.hpp>
#include <string>

namespace {

using quillorin::CodeError;
using quillorin::Symbol;
using quillorin::SymbolType;
using Problem = CodeError::Problem;

TEST(ApiSymbol, ReadsEveryTypeWithItsAddOn) {
  const struct {
    const char* text;
    SymbolType given;
    SymbolType type;
    const char* digits;
    const char* addOn;
    bool checkDigitAdded;
    const char* extra;  // UPC-E: its UPC-A code; ISBN, ISSN: the caption
  } kCases[] = {
      {"4006381333931", SymbolType::Ean13, SymbolType::Ean13, "4006381333931", "", false, ""},
      {"400638133393", SymbolType::Ean13, SymbolType::Ean13, "4006381333931", "", true, ""},
      {"4006381333931+12", SymbolType::Ean13, SymbolType::Ean13, "4006381333931", "12", false, ""},
      {"ean13:400638133393+52495", SymbolType::UpcA, SymbolType::Ean13, "4006381333931", "52495", true, ""},
      {"ean8:9638507", SymbolType::Ean13, SymbolType::Ean8, "96385074", "", true, ""},
      {"036000291452", SymbolType::UpcA, SymbolType::UpcA, "036000291452", "", false, ""},
      {"upca:03600029145+07", SymbolType::Ean13, SymbolType::UpcA, "036000291452", "07", true, ""},
      {"upce:0123456", SymbolType::Ean13, SymbolType::UpcE, "01234565", "", true, "012345000065"},
      {"012345000065", SymbolType::UpcE, SymbolType::UpcE, "01234565", "", false, "012345000065"},
      {"isbn:0-306-40615-2", SymbolType::Ean13, SymbolType::Isbn, "9780306406157", "", false, "ISBN 978-0-306-40615-7"},
      {"978-0-306-40615-7+90000", SymbolType::Isbn, SymbolType::Isbn, "9780306406157", "90000", false,
       "ISBN 978-0-306-40615-7"},
      {"issn:0317-8471", SymbolType::Ean13, SymbolType::Issn, "9770317847001", "", false, "ISSN 0317-8471"},
      {"0317-8471-03", SymbolType::Issn, SymbolType::Issn, "9770317847032", "", false, "ISSN 0317-8471"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const Symbol s = Symbol::Read(c.text, c.given);
    EXPECT_EQ(s.Type(), c.type);
    EXPECT_EQ(s.Text(), c.text);
    EXPECT_EQ(s.Digits(), c.digits);
    EXPECT_EQ(s.AddOn(), c.addOn);
    EXPECT_EQ(s.CheckDigitAdded(), c.checkDigitAdded);
    EXPECT_TRUE(s.CheckDigitOk());
    EXPECT_EQ(s.ReadsAs(), std::string(c.digits) + (*c.addOn ? std::string("+") + c.addOn : ""));
    EXPECT_EQ(c.type == SymbolType::UpcE ? s.UpcA() : s.Caption(), c.extra);
  }
}

TEST(ApiSymbol, EachBadInputSaysWhatIsWrongAndWhere) {
  const struct {
    const char* text;
    SymbolType type;
    Problem problem;
    std::size_t position;
    char expected;        // the check digit, for Problem::CheckDigit
    const char* message;  // what() holds it
  } kCases[] = {
      {"40063813a3931", SymbolType::Ean13, Problem::Character, 8, 0,
       "'40063813a3931': character 9 ('a') has no place in an EAN-13 code"},
      {"4006381333932", SymbolType::Ean13, Problem::CheckDigit, 12, '1',
       "'4006381333932': check digit 2 is wrong: expected 1 (character 13)"},
      {"upca:036000291453", SymbolType::Ean13, Problem::CheckDigit, 16, '2', "check digit 3 is wrong: expected 2"},
      {"isbn:0-306-40615-3", SymbolType::Ean13, Problem::CheckDigit, 17, '2',
       "ISBN-10 check digit 3 is wrong: expected 2"},
      {"issn:0317-8472-01", SymbolType::Ean13, Problem::CheckDigit, 13, '1', "ISSN check digit 2 is wrong: expected 1"},
      {"12345", SymbolType::Ean13, Problem::Form, 0, 0, "'12345': EAN-13 takes 12 or 13 digits, not 5"},
      {"", SymbolType::Ean8, Problem::Form, 0, 0, "EAN-8 takes 7 or 8 digits, not 0"},
      {"upce:2123456", SymbolType::Ean13, Problem::Form, 5, 0, "UPC-E has number system 0 or 1, not 2"},
      {"isbn:123-4567890123", SymbolType::Ean13, Problem::Form, 5, 0, "an ISBN-13 begins with 978 or 979"},
      {"isbn:0-306-4061X-2", SymbolType::Ean13, Problem::Character, 15, 0, "character 16 ('X') has no place"},
      {"foo:4006381333931", SymbolType::Ean13, Problem::Character, 0, 0, "character 1 ('f') has no place"},
      {"4006\x01"
       "381333931",
       SymbolType::Ean13, Problem::Character, 4, 0, "character 5 (byte 0x01)"},
      {"4006381333931+1x", SymbolType::Ean13, Problem::AddOn, 15, 0, "character 16 ('x') is not a digit"},
      {"4006381333931+123", SymbolType::Ean13, Problem::AddOn, 14, 0, "an add-on has 2 or 5 digits, not 3"},
      {"4006381333931+", SymbolType::Ean13, Problem::AddOn, 14, 0, "an add-on has 2 or 5 digits, not 0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      Symbol::Read(c.text, c.type);
      ADD_FAILURE() << "read without an error";
    } catch (const CodeError& e) {
      EXPECT_EQ(e.WhatProblem(), c.problem);
      EXPECT_EQ(e.Position(), c.position);
      EXPECT_EQ(e.ExpectedCheckDigit(), c.expected);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ApiSymbol, WithoutValidationAWrongCheckDigitIsKeptAndNamed) {
  const Symbol s = Symbol::Read("4006381333932+12", SymbolType::Ean13, /*validate=*/false);
  EXPECT_EQ(s.Digits(), "4006381333932");
  EXPECT_FALSE(s.CheckDigitOk());
  EXPECT_EQ(s.CheckDigit(), '2');
  EXPECT_EQ(s.ExpectedCheckDigit(), '1');
  // Everything else still has to be a code.
  EXPECT_THROW(Symbol::Read("40063813a3932", SymbolType::Ean13, false), CodeError);
}

TEST(ApiSymbol, TypeNamesBothWays) {
  for (const SymbolType t :
       {SymbolType::Ean13, SymbolType::Ean8, SymbolType::UpcA, SymbolType::UpcE, SymbolType::Isbn, SymbolType::Issn})
    EXPECT_EQ(quillorin::TypeNamed(quillorin::TypeName(t)), t);
  EXPECT_FALSE(quillorin::TypeNamed("EAN13"));
  EXPECT_STREQ(quillorin::TypeName(SymbolType::UpcE), "upce");
}

}  // namespace
