// SPDX-License-Identifier: Apache-2.0
// The retail symbols' patterns: module counts, guards, quiet zones and digit
// places, and every type drawn as plain bars and read back by zxing-cpp and
// zbarimg with the type they report.
#include <gtest/gtest.h>

#include "PlainBars.h"
#include "ScratchDir.h"
#include "reader/DecodeRetail.h"
#include "symbol/RetailPattern.h"

namespace {

// Where the dark modules drawn to guard length are, as [first, last] ranges.
struct Range {
  int first, last;
};

struct SymbolShape {
  RetailType type;
  const char* code;
  std::size_t modules;
  int quietLeft, quietRight;
  std::vector<Range> guardRanges;  // no guard module outside these, every dark one inside
  std::vector<DigitGroup> text;
  const char* caption;
};

const SymbolShape kShapes[] = {
    {RetailType::Ean13,
     "4370148114997",
     95,
     11,
     7,
     {{0, 2}, {45, 49}, {92, 94}},
     {{"4", -7, 0, false}, {"370148", 3, 45, false}, {"114997", 50, 92, false}},
     ""},
    {RetailType::Ean8,
     "96385074",
     67,
     7,
     7,
     {{0, 2}, {31, 35}, {64, 66}},
     {{"9638", 3, 31, false}, {"5074", 36, 64, false}},
     ""},
    {RetailType::UpcA,
     "036000291452",
     95,
     9,
     9,
     // The number system's and the check digit's bars are as long as the guards.
     {{0, 9}, {45, 49}, {85, 94}},
     {{"0", -8, -1, true}, {"36000", 10, 45, false}, {"29145", 50, 85, false}, {"2", 96, 103, true}},
     ""},
    {RetailType::UpcE,
     "04252614",
     51,
     9,
     7,
     {{0, 2}, {45, 50}},
     {{"0", -8, -1, true}, {"425261", 3, 45, false}, {"4", 52, 58, true}},
     ""},
    {RetailType::Isbn,
     "0-306-40615-2",
     95,
     11,
     7,
     {{0, 2}, {45, 49}, {92, 94}},
     {{"9", -7, 0, false}, {"780306", 3, 45, false}, {"406157", 50, 92, false}},
     "ISBN 978-0-306-40615-7"},
    {RetailType::Issn,
     "0317-8471",
     95,
     11,
     7,
     {{0, 2}, {45, 49}, {92, 94}},
     {{"9", -7, 0, false}, {"770317", 3, 45, false}, {"847001", 50, 92, false}},
     "ISSN 0317-8471"},
};

bool InRanges(const std::vector<Range>& ranges, int k) {
  for (const auto& r : ranges)
    if (k >= r.first && k <= r.last) return true;
  return false;
}

}  // namespace

TEST(RetailPattern, ModulesGuardsQuietZonesAndDigitPlaces) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(std::string(RetailTypeName(s.type)) + " " + s.code);
    const RetailPattern p = BuildRetailPattern(ReadRetailCode(s.type, s.code));
    ASSERT_EQ(p.modules.size(), s.modules);
    ASSERT_EQ(p.guards.size(), s.modules);
    EXPECT_EQ(p.modules.find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(p.modules.substr(0, 3), "101");
    EXPECT_EQ(p.modules.substr(s.modules - (s.type == RetailType::UpcE ? 6 : 3)),
              s.type == RetailType::UpcE ? "010101" : "101");
    for (int k = 0; k < static_cast<int>(s.modules); ++k) {
      SCOPED_TRACE(k);
      const bool dark = p.modules[k] == '1';
      EXPECT_EQ(p.guards[k] == '1', dark && InRanges(s.guardRanges, k));
    }
    EXPECT_EQ(p.quietLeft, s.quietLeft);
    EXPECT_EQ(p.quietRight, s.quietRight);
    ASSERT_EQ(p.text.size(), s.text.size());
    for (std::size_t i = 0; i < s.text.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(p.text[i].digits, s.text[i].digits);
      EXPECT_EQ(p.text[i].left, s.text[i].left);
      EXPECT_EQ(p.text[i].right, s.text[i].right);
      EXPECT_EQ(p.text[i].small, s.text[i].small);
      // Digits under bars stay within the symbol; outside ones within the quiet zones.
      EXPECT_GE(p.text[i].left, -p.quietLeft);
      EXPECT_LE(p.text[i].right, static_cast<int>(s.modules) + p.quietRight);
    }
    EXPECT_EQ(p.caption, s.caption);
  }
}

// The centre guard of EAN-13, EAN-8 and UPC-A, and the seven-module digits
// between: every symbol character has two bars and two spaces.
TEST(RetailPattern, EveryCharacterHasTwoBarsAndTwoSpaces) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(std::string(RetailTypeName(s.type)) + " " + s.code);
    const std::string m = BuildRetailPattern(ReadRetailCode(s.type, s.code)).modules;
    const int perHalf = s.type == RetailType::Ean8 ? 4 : 6;
    std::vector<std::size_t> starts;
    for (int i = 0; i < perHalf; ++i) starts.push_back(3 + 7 * i);
    if (s.type != RetailType::UpcE) {
      const std::size_t centre = 3 + 7 * perHalf;
      EXPECT_EQ(m.substr(centre, 5), "01010");
      for (int i = 0; i < perHalf; ++i) starts.push_back(centre + 5 + 7 * i);
    }
    for (std::size_t start : starts) {
      SCOPED_TRACE(start);
      const std::string ch = m.substr(start, 7);
      int runs = 1;
      for (std::size_t i = 1; i < ch.size(); ++i) runs += ch[i] != ch[i - 1];
      EXPECT_EQ(runs, 4) << ch;
    }
  }
}

namespace {

struct Readback {
  RetailType type;
  const char* code;
  const char* zxingFormat;
  const char* zxingText;
  const char* zbar;  // zbarimg's line, "" when it finds nothing
};

// clang-format off
const Readback kReadbacks[] = {
    {RetailType::Ean13, "4370148114997",     "EAN-13", "4370148114997", "EAN-13:4370148114997"},
    {RetailType::Ean8,  "96385074",          "EAN-8",  "96385074",      "EAN-8:96385074"},
    {RetailType::Ean8,  "5512345",           "EAN-8",  "55123457",      "EAN-8:55123457"},
    {RetailType::UpcA,  "036000291452",      "UPC-A",  "036000291452",  "UPC-A:036000291452"},
    {RetailType::UpcA,  "01234567890",       "UPC-A",  "012345678905",  "UPC-A:012345678905"},
    {RetailType::UpcE,  "04252614",          "UPC-E",  "04252614",      "UPC-E:04252614"},
    {RetailType::UpcE,  "012000003455",      "UPC-E",  "01234505",      "UPC-E:01234505"},
    {RetailType::UpcE,  "0123453",           "UPC-E",  "01234531",      "UPC-E:01234531"},
    {RetailType::UpcE,  "0123454",           "UPC-E",  "01234543",      "UPC-E:01234543"},
    // Check digits 7 and 8, whose parity rows differ in two places only.
    {RetailType::UpcE,  "0654321",           "UPC-E",  "06543217",      "UPC-E:06543217"},
    {RetailType::UpcE,  "0065438",           "UPC-E",  "00654388",      "UPC-E:00654388"},
    // zbar reads UPC-E of number system 0 only (zint's drawing of it too).
    {RetailType::UpcE,  "1123456",           "UPC-E",  "11234562",      ""},
    {RetailType::Isbn,  "0-306-40615-2",     "EAN-13", "9780306406157", "ISBN-13:9780306406157"},
    {RetailType::Isbn,  "979-10-90636-07-1", "EAN-13", "9791090636071", "ISBN-13:9791090636071"},
    {RetailType::Issn,  "0317-8471",         "EAN-13", "9770317847001", "EAN-13:9770317847001"},
    {RetailType::Issn,  "1050-124X-05",      "EAN-13", "9771050124053", "EAN-13:9771050124053"},
};
// clang-format on

}  // namespace

TEST(RetailPattern, DrawnBarsReadBackAsTheirType) {
  ScratchDir dir;
  for (const auto& r : kReadbacks) {
    SCOPED_TRACE(std::string(RetailTypeName(r.type)) + " " + r.code);
    const RetailPattern p = BuildRetailPattern(ReadRetailCode(r.type, r.code));
    const auto picture = DrawPlainBars(p.modules, p.quietLeft, p.quietRight);
    const DecodedRetail zxing = DecodeRetail(*picture);
    EXPECT_EQ(zxing.format, r.zxingFormat);
    EXPECT_EQ(zxing.text, r.zxingText);
    EXPECT_EQ(zxing.addOn, "");
    const std::string file = (dir / (std::string(RetailTypeName(r.type)) + ".bmp")).string();
    picture->SaveToFile(file);
    EXPECT_EQ(ZbarRead(file), r.zbar);
  }
}

// UPC-E carries its check digit only in the parity of its six digits: drawn
// with a wrong one, no decoder takes it for a UPC-E code.
TEST(RetailPattern, UpcEWithAWrongCheckDigitDoesNotScan) {
  ScratchDir dir;
  const RetailCode code = ReadRetailCode(RetailType::UpcE, "04252615");
  ASSERT_NE(CheckDigitProblem(code), "");
  const RetailPattern p = BuildRetailPattern(code);
  const auto picture = DrawPlainBars(p.modules, p.quietLeft, p.quietRight);
  EXPECT_EQ(DecodeRetail(*picture).format, "");
  picture->SaveToFile((dir / "wrong.bmp").string());
  EXPECT_EQ(ZbarRead((dir / "wrong.bmp").string()), "");
}
