// SPDX-License-Identifier: Apache-2.0
// --report through the real tool: its verdicts on a table of symbols (the
// window's own picture, GS1 symbols at 100%, 70% and 210%, a wrong check
// digit, a resolution whose module is no whole number of pixels, a sheet's
// labels), as JSON and as the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.h"
#include "report/Contrast.h"
#include "report/Gs1Report.h"
#include "symbol/Gs1Figures.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A field of a JSON object as written (numbers, true/false/null, or a string with its quotes).
std::string Field(const std::string& json, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + name + "\":(\"[^\"]*\"|[^,}\\]]+)"))) return "(none)";
  return m[1];
}

TEST(Report, VerdictsOnATableOfSymbols) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* code;
    int status;
    std::vector<std::pair<std::string, std::string>> fields;  // as Field() gives them
    std::vector<std::string> reasons;                         // each a part of one reason, in order
  } const cases[] = {
      {"the window's picture",
       {},
       "4370148114997",
       5,
       {{"line", "(none)"},  // given on the command line, not on a line of a batch
        {"x_dimension_mm", "0.5292"},
        {"magnification_percent", "160.4"},
        {"dpi", "96"},
        {"pixels_per_module", "2"},
        {"whole_pixels", "true"},
        {"bar_height_modules", "27.5"},
        {"bar_height_percent", "39.7"},
        {"truncation_percent", "60.3"},
        {"quiet_zone_left_modules", "7.5"},
        {"quiet_zone_right_modules", "2.5"},
        {"check_digit_ok", "true"},
        {"scans", "true"},
        {"verdict", "\"fail\""}},
       {"40% of the nominal 36.64 mm for this X, truncated by 60%", "left quiet zone 7.5 modules, GS1 asks for 11",
        "right quiet zone 2.5 modules, GS1 asks for 7"}},
      {"GS1 at 100%",
       {"--gs1", "--format", "pdf", "--x-dim", "0.33"},
       "4370148114997",
       0,
       {{"magnification_percent", "100"},
        {"bar_height_mm", "22.849"},
        {"quiet_zone_left_modules", "11"},
        {"quiet_zone_right_modules", "7"},
        {"dpi", "null"},
        {"whole_pixels", "null"},
        {"scans", "true"},
        {"verdict", "\"pass\""}},
       {}},
      {"GS1 with bars taller than nominal: nothing truncated",
       {"--gs1", "--format", "pdf", "--x-dim", "0.33", "--height", "30"},
       "4370148114997",
       0,
       {{"bar_height_modules", "90.909"},
        {"bar_height_percent", "131.3"},
        {"truncation_percent", "0"},
        {"verdict", "\"pass\""}},
       {}},
      {"GS1 at 70%",
       {"--gs1", "--format", "pdf", "--x-dim", "0.231"},
       "4370148114997",
       5,
       {{"magnification_percent", "70"}, {"scans", "true"}, {"verdict", "\"fail\""}},
       {"X-dimension 0.231 mm is 70% of nominal, below the smallest allowed 80% (0.264 mm)"}},
      {"GS1 at 210%",
       {"--gs1", "--format", "pdf", "--x-dim", "0.693"},
       "4370148114997",
       5,
       {{"magnification_percent", "210"}, {"verdict", "\"fail\""}},
       {"X-dimension 0.693 mm is 210% of nominal, above the largest allowed 200% (0.660 mm)"}},
      {"a wrong check digit",
       {"--gs1", "--format", "pdf", "--x-dim", "0.33"},
       "4370148114998",
       5,
       {{"check_digit_given", "8"},
        {"check_digit_computed", "7"},
        {"check_digit_ok", "false"},
        {"scans", "false"},
        {"verdict", "\"fail\""}},
       {"check digit 8 is wrong: the first twelve digits call for 7", "the reader does not scan it"}},
      {"300 dpi: 3.90 pixels a module",
       {"--gs1", "--format", "pdf", "--x-dim", "0.33", "--dpi", "300"},
       "4370148114997",
       5,
       {{"dpi", "300"}, {"pixels_per_module", "3.898"}, {"whole_pixels", "false"}, {"verdict", "\"fail\""}},
       {"bar widths are not whole pixels: 3.90 pixels a module at 300 dpi"}},
      {"a picture at 600 dpi: the nearest whole pixels",
       {"--gs1", "--x-dim", "0.33", "--dpi", "600"},
       "4370148114997",
       0,
       {{"x_dimension_mm", "0.3387"}, {"pixels_per_module", "8"}, {"whole_pixels", "true"}, {"verdict", "\"pass\""}},
       {}},
      {"the small labels of L7651, inside margins of 0.3 mm",
       {"--sheet", "L7651", "--label-margin", "0.3"},
       "4370148114997",
       0,
       {{"x_dimension_mm", "0.267"}, {"magnification_percent", "80.9"}, {"scans", "true"}, {"verdict", "\"pass\""}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--report=json", c.code});
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(Listing(dir.path()).empty());  // a report writes no file
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(Field(run.out, "code"), std::string("\"") + c.code + "\"");
    for (const auto& [name, value] : c.fields) EXPECT_EQ(Field(run.out, name), value) << name << " in " << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\"reasons\":\\[(.*?)\\],\"notes\"")));
    const std::string reasons = m[1];
    std::size_t at = 0;
    for (const std::string& reason : c.reasons) {
      at = reasons.find(reason, at);
      EXPECT_NE(at, std::string::npos) << reason << " in " << reasons;
      if (at == std::string::npos) break;
    }
    if (c.reasons.empty()) { EXPECT_EQ(reasons, ""); }
  }
}

// Pictures are judged by the pixel rows they hold: bars of 69.24 modules
// rounded to whole pixels at each module width, a height in millimetres as drawn.
TEST(Report, APictureIsJudgedByThePixelsItHolds) {
  const struct {
    std::vector<std::string> options;
    const char* modules;  // the data bars as drawn
    const char* millimetres;
    const char* truncation;  // "" when none
  } cases[] = {
      {{"--module", "1"}, "69", "2.921", "truncated by 0.3%"},
      {{"--module", "2"}, "69", "5.842", "truncated by 0.3%"},
      {{"--module", "3"}, "69.333", "8.805", ""},
      {{"--module", "5"}, "69.2", "14.647", "truncated by 0.1%"},
      {{"--module", "6"}, "69.167", "17.568", "truncated by 0.1%"},
      {{"--module", "9"}, "69.222", "26.374", "truncated by 0.03%"},
      {{"--module", "2", "--dpi", "96", "--height", "10"}, "19", "10.054", "truncated by 73%"},
      {{"--x-dim", "0.33", "--format", "pdf"}, "69.24", "22.849", ""},  // a vector file's own sizes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    ScratchDir dir;
    std::vector<std::string> args = {"--gs1", "--dpi", "600", "--report=json", "4370148114997"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(Field(run.out, "bar_height_modules"), c.modules) << run.out;
    EXPECT_EQ(Field(run.out, "bar_height_mm"), c.millimetres) << run.out;
    EXPECT_EQ(Contains(run.out, "% of the nominal"), *c.truncation != '\0') << run.out;
    if (*c.truncation) { EXPECT_TRUE(Contains(run.out, c.truncation)) << run.out; }
  }
}

// Colours judged as a verifier's 660 nm light sees them: red and yellow
// reflect like the paper; a pale grey gives a contrast below grade C.
TEST(Report, ColoursAreGradedAt660Nanometres) {
  const struct {
    std::vector<std::string> options;
    const char* contrast;  // symbol_contrast_percent
    const char* grade;
    const char* reason;  // "" when the colours pass
  } cases[] = {
      {{}, "100", "\"A\"", ""},
      {{"--bar-color", "red"}, "0", "\"F\"", "symbol contrast 0% at 660 nm (grade F)"},
      {{"--bar-color", "#FFFF00"}, "0", "\"F\"", "symbol contrast 0% at 660 nm (grade F)"},
      {{"--bar-color", "#E0E0E0"}, "25.5", "\"D\"", "symbol contrast 25% at 660 nm (grade D)"},
      {{"--bar-color", "#808080"}, "78.4", "\"A\"", ""},
      {{"--bar-color", "#A0A0A0"}, "64.8", "\"B\"", ""},
      {{"--bar-color", "#B8B8B8"}, "52.1", "\"C\"", ""},
      {{"--bar-color", "blue"}, "100", "\"A\"", ""},  // no red light back: as dark as black to the scanner
      {{"--background", "#FFFF00"}, "100", "\"A\"", ""},
      {{"--invert"}, "-100", "\"F\"", "symbol contrast -100% at 660 nm (grade F)"},
      {{"--background", "none", "-o", "t.png"}, "null", "null", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    ScratchDir dir;
    std::vector<std::string> args = {"--gs1", "--dpi", "600", "--report=json", "4370148114997"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(Field(run.out, "symbol_contrast_percent"), c.contrast) << run.out;
    EXPECT_EQ(Field(run.out, "contrast_grade"), c.grade) << run.out;
    EXPECT_EQ(Contains(run.out, "at 660 nm (grade"), *c.reason != '\0') << run.out;
    if (*c.reason) { EXPECT_TRUE(Contains(run.out, c.reason)) << run.out; }
  }
  // A transparent background: the substrate decides, and the report says so.
  ScratchDir dir;
  const ToolRun run = RunTool(
      {"--gs1", "--dpi", "600", "--background", "none", "-o", "t.png", "--report", "4370148114997"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Contains(run.out, " subst.  yes    pass\n  * symbol contrast depends on the substrate")) << run.out;
}

// Every retail type with its own quiet zones and heights; a wrong check
// digit in the type's own words.
TEST(Report, EveryRetailType) {
  const struct {
    std::vector<std::string> codes;  // as given, with -t or a prefix
    const char* type;
    const char* quiet;     // as drawn: left/right, modules
    const char* required;  // "left,right"
    const char* nominal;   // the data bars' nominal modules
    int status;
  } cases[] = {
      {{"-t", "upca", "036000291452"}, "UPC-A", "9/9", "9,9", "69.24", 0},
      {{"upca:03600029145"}, "UPC-A", "9/9", "9,9", "69.24", 0},
      {{"upce:0123456+12"}, "UPC-E", "9/5", "9,5", "69.24", 0},
      {{"ean8:9638507"}, "EAN-8", "7/7", "7,7", "55.24", 0},
      {{"isbn:978-0-306-40615-7"}, "ISBN", "11/7", "11,7", "69.24", 0},
      {{"-t", "issn", "0317-8471-05"}, "ISSN", "11/7", "11,7", "69.24", 0},
      {{"ean8:96385075"}, "EAN-8", "7/7", "7,7", "55.24", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.codes));
    ScratchDir dir;
    std::vector<std::string> args = {"--gs1", "--format", "pdf", "--report=json"};
    args.insert(args.end(), c.codes.begin(), c.codes.end());
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err << run.out;
    EXPECT_EQ(Field(run.out, "type"), std::string("\"") + c.type + "\"");
    EXPECT_EQ(Field(run.out, "quiet_zone_left_modules") + "/" + Field(run.out, "quiet_zone_right_modules"), c.quiet);
    EXPECT_EQ(Field(run.out, "quiet_zone_left_required") + "," + Field(run.out, "quiet_zone_right_required"),
              c.required);
    EXPECT_EQ(Field(run.out, "nominal_bar_height_modules"), c.nominal);
    EXPECT_EQ(Field(run.out, "scans"), c.status == 0 ? "true" : "false") << run.out;
    if (c.status == 5) { EXPECT_TRUE(Contains(run.out, "check digit 5 is wrong: expected 4")) << run.out; }
  }
}

// A sheet's labels as the sheet draws them: an add-on's labels at their own
// X, and a label the sheet leaves empty reported as no symbol.
TEST(Report, ALabelAsItsSheetDrawsIt) {
  ScratchDir dir;
  WriteFile(dir.path() / "codes.txt", "4370148114997\n4370148114997+51995\n");
  const ToolRun run = RunTool({"--sheet", "L7160", "--report=json", "--batch", "codes.txt"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string plain, addOn;
  std::getline(lines, plain);
  std::getline(lines, addOn);
  EXPECT_EQ(Field(plain, "x_dimension_mm"), "0.455");
  EXPECT_EQ(Field(addOn, "x_dimension_mm"), "0.379");
  EXPECT_EQ(Field(addOn, "add_on_gap_modules"), "9");
  EXPECT_EQ(Field(addOn, "quiet_zone_right_modules"), "5");
  EXPECT_EQ(Field(addOn, "verdict"), "\"pass\"");
  const ToolRun empty =
      RunTool({"--sheet", "L7651", "--label-margin", "0.3", "--report", "4370148114997+51995"}, dir.path());
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(Contains(empty.out,
                       "  - no symbol: with its EAN-5 add-on the symbol does not fit a label of 38.1 x "
                       "21.2 mm"))
      << empty.out;
  EXPECT_TRUE(Contains(empty.out, "; its label stays empty\n")) << empty.out;
}

// What GS1 asks beyond the sizes: digits under the bars; the whole code in
// the table; an X just past its limit said with the decimals that show it.
TEST(Report, DigitsWholeCodesAndLimits) {
  ScratchDir dir;
  const ToolRun noText =
      RunTool({"--gs1", "--no-text", "--x-dim", "0.33", "-o", "x.pdf", "--report", "4370148114997"}, dir.path());
  EXPECT_EQ(noText.status, 5);
  EXPECT_TRUE(Contains(noText.out, "  - no human-readable digits: GS1 asks for them with every EAN-13 symbol\n"))
      << noText.out;
  const ToolRun whole =
      RunTool({"--gs1", "--x-dim", "0.661", "-o", "x.pdf", "--report", "4370148114997+51995"}, dir.path());
  EXPECT_TRUE(Contains(whole.out, "\n4370148114997+51995 EAN-13  0.661  200.3% ")) << whole.out;
  EXPECT_TRUE(Contains(whole.out, "X-dimension 0.661 mm is 200.3% of nominal, above the largest allowed 200%"))
      << whole.out;
  const ToolRun under = RunTool({"--gs1", "--x-dim", "0.2639", "-o", "x.pdf", "--report", "4370148114997"}, dir.path());
  EXPECT_TRUE(Contains(under.out, "X-dimension 0.2639 mm is 79.97% of nominal, below the smallest allowed 80%"))
      << under.out;
}

// The report's verdicts on facts no drawing of this tool gives: an add-on's
// gap outside 7 to 12 modules, and contrast grades at their edges.
TEST(Report, JudgedFacts) {
  const struct {
    double gap;
    bool pass;
  } gaps[] = {{6.5, false}, {7, true}, {9, true}, {12, true}, {12.5, false}};
  for (const auto& g : gaps) {
    SCOPED_TRACE(g.gap);
    report::SymbolFacts f;
    f.drawn = true;
    f.xMillimetres = kNominalX;
    f.barHeightModules = kNominalBarHeight;
    f.quietLeft = 11, f.quietRight = 5, f.quietRightRequired = 5;
    f.addOn = true;
    f.addOnGap = g.gap;
    f.checkGiven = f.checkComputed = 7;
    f.scans = true;
    const report::SymbolReport r = report::JudgeSymbol(f);
    EXPECT_EQ(r.pass, g.pass) << ::testing::PrintToString(r.reasons);
    if (!g.pass) { EXPECT_TRUE(Contains(r.reasons.at(0), "GS1 asks for 7 to 12")) << r.reasons.at(0); }
  }
  const struct {
    double contrast;
    char grade;
  } grades[] = {{100, 'A'},  {70, 'A'}, {69.9, 'B'}, {55, 'B'}, {40, 'C'},
                {39.9, 'D'}, {20, 'D'}, {19.9, 'F'}, {-5, 'F'}};
  for (const auto& g : grades) EXPECT_EQ(report::SymbolContrastGrade(g.contrast), g.grade) << g.contrast;
}

// Each of the report's limits, on both sides: X from 80% to 200% (0.264 to
// 0.660 mm), bars no shorter than 69.24 modules (to 0.005), GS1's quiet
// zones (11 and 7 modules, 5 right of an add-on), and a module that is a
// whole number of pixels to 1% of it (at 254 dpi a module of X mm is 10 X
// pixels: 4.039 is whole, 4.041 is not).
TEST(Report, EachLimitOnBothSides) {
  report::SymbolFacts nominal;
  nominal.code = "4370148114997";
  nominal.drawn = true;
  nominal.xMillimetres = 0.33;
  nominal.barHeightModules = 69.24;
  nominal.quietLeft = 11;
  nominal.quietRight = 7;
  nominal.checkGiven = nominal.checkComputed = 7;
  nominal.scans = true;
  nominal.decoded = nominal.code;
  struct Case {
    const char* name;
    std::function<void(report::SymbolFacts&)> change;
    const char* reason;  // "" for a pass
  } const cases[] = {
      {"nominal", [](report::SymbolFacts&) {}, ""},
      {"X 80%", [](report::SymbolFacts& f) { f.xMillimetres = 0.264; }, ""},
      {"X under 80%", [](report::SymbolFacts& f) { f.xMillimetres = 0.263; }, "below the smallest allowed 80%"},
      {"X 200%", [](report::SymbolFacts& f) { f.xMillimetres = 0.660; }, ""},
      {"X over 200%", [](report::SymbolFacts& f) { f.xMillimetres = 0.661; }, "above the largest allowed 200%"},
      {"bars 0.004 modules short", [](report::SymbolFacts& f) { f.barHeightModules = 69.236; }, ""},
      {"bars 0.006 modules short", [](report::SymbolFacts& f) { f.barHeightModules = 69.234; }, "truncated by 0.01%"},
      {"bars taller", [](report::SymbolFacts& f) { f.barHeightModules = 90; }, ""},
      {"left quiet zone 11", [](report::SymbolFacts& f) { f.quietLeft = 11; }, ""},
      {"left quiet zone 10.99", [](report::SymbolFacts& f) { f.quietLeft = 10.99; }, "left quiet zone 10.99 modules"},
      {"right quiet zone 6.99", [](report::SymbolFacts& f) { f.quietRight = 6.99; }, "right quiet zone 6.99 modules"},
      {"an add-on's right quiet zone 5",
       [](report::SymbolFacts& f) {
         f.addOn = true;
         f.quietRight = 5;
       },
       ""},
      {"an add-on's right quiet zone 4.99",
       [](report::SymbolFacts& f) {
         f.addOn = true;
         f.quietRight = 4.99;
       },
       "GS1 asks for 5"},
      {"4.039 pixels a module",
       [](report::SymbolFacts& f) {
         f.xMillimetres = 0.4039;
         f.dpi = 254;
       },
       ""},
      {"4.041 pixels a module",
       [](report::SymbolFacts& f) {
         f.xMillimetres = 0.4041;
         f.dpi = 254;
       },
       "bar widths are not whole pixels: 4.04 pixels a module at 254 dpi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report::SymbolFacts facts = nominal;
    c.change(facts);
    const report::SymbolReport r = report::JudgeSymbol(facts);
    std::string reasons;
    for (const std::string& reason : r.reasons) reasons += reason + "\n";
    if (*c.reason) {
      EXPECT_FALSE(r.pass);
      ASSERT_EQ(r.reasons.size(), 1u) << reasons;
      EXPECT_TRUE(Contains(r.reasons[0], c.reason)) << reasons;
    } else {
      EXPECT_TRUE(r.pass) << reasons;
    }
  }
}

// JSON holds every byte of a code as text a parser takes: quotes and
// backslashes escaped, control bytes and DEL as \u escapes; the line only
// for a code that came from a line of a batch.
TEST(Report, JsonEscapesEveryByteAndGivesTheLineOnlyFromABatch) {
  report::SymbolFacts facts;
  facts.code = std::string("4\"3\\7\x01\x7f");
  facts.problem = "wrong length";
  EXPECT_EQ(report::ReportJson(report::JudgeSymbol(facts)),
            "{\"code\":\"4\\\"3\\\\7\\u0001\\u007f\",\"verdict\":\"fail\",\"reasons\":[\"no symbol: wrong "
            "length\"],\"notes\":[]}\n");
  facts.line = 3;
  EXPECT_TRUE(Contains(report::ReportJson(report::JudgeSymbol(facts)), ",\"line\":3,"));
}

TEST(Report, ABatchAsATableOneRowPerCode) {
  ScratchDir dir;
  WriteFile(dir.path() / "codes.txt", "4370148114997\n# a comment\n12345\n4820000000000\n");
  const ToolRun run =
      RunTool({"--gs1", "--format", "pdf", "--x-dim", "0.33", "--report", "--batch", "codes.txt"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;  // one code gave no symbol at all
  const std::string expected =
      "CODE                TYPE    X mm   MAG    DPI   PX/X   HEIGHT  QZ L/R     CHECK  SC      SCANS  VERDICT\n"
      "4370148114997       EAN-13  0.330  100%   -     -      100%    11/7       7=7    100% A  yes    pass\n"
      "12345               -       -      -      -     -      -       -          -      -       -      fail\n"
      "  - no symbol: wrong length: 5 characters, an EAN-13 code has 13\n"
      "4820000000000       EAN-13  0.330  100%   -     -      100%    11/7       0=0    100% A  yes    pass\n";
  EXPECT_EQ(run.out, expected);
  const ToolRun json = RunTool({"--report=json", "--batch", "codes.txt"}, dir.path());
  EXPECT_TRUE(Contains(json.out, "{\"code\":\"12345\",\"line\":3,\"verdict\":\"fail\",\"reasons\":[\"no symbol: "))
      << json.out;
}

// --report=json read back by a JSON parser, one object a line: every field of
// a drawn symbol with its type and value, and the codes as given: UTF-8 as
// it is, control characters escaped, a byte that is no UTF-8 as U+FFFD.
TEST(Report, JsonReadsBackEveryField) {
  ScratchDir dir;
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    std::string given, readBack;
  } codes[] = {
      {"4370148114997", "4370148114997"},
      {"\xC3\x89"
       "4370148114997",
       "\xC3\x89"
       "4370148114997"},  // É, two bytes
      {"\xE2\x82\xAC"
       "437014811499",
       "\xE2\x82\xAC"
       "437014811499"},  // the euro sign, three
      {"\xF0\x9F\x93\xA6"
       "43701",
       "\xF0\x9F\x93\xA6"
       "43701"},  // four
      {"\xFF"
       "4370148114997",
       replacement + "4370148114997"},
      {"\xC3"
       "4370148114997",
       replacement + "4370148114997"},  // a sequence cut short
      {"\xED\xA0\x80"
       "43",
       replacement + replacement + replacement + "43"},  // a surrogate
      {"43\x01"
       "7\"0\\1",
       "43\x01"
       "7\"0\\1"},
  };
  std::string input;
  for (const auto& c : codes) input += c.given + "\n";
  WriteFile(dir.path() / "codes.txt", input);
  const ToolRun run =
      RunTool({"--gs1", "--format", "pdf", "--x-dim", "0.33", "--report=json", "--batch", "codes.txt"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;  // codes that give no symbol
  std::istringstream lines(run.out);
  std::vector<nlohmann::json> objects;
  for (std::string line; std::getline(lines, line);) {
    try {
      objects.push_back(nlohmann::json::parse(line));
    } catch (const std::exception& e) { ADD_FAILURE() << e.what() << " in " << line; }
  }
  ASSERT_EQ(objects.size(), std::size(codes)) << run.out;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(run.out);
    const nlohmann::json& o = objects[i];
    EXPECT_EQ(o.at("code").get<std::string>(), codes[i].readBack);
    EXPECT_EQ(o.at("line").get<int>(), static_cast<int>(i + 1));
    EXPECT_TRUE(o.at("reasons").is_array());
    for (const auto& reason : o.at("reasons")) EXPECT_TRUE(reason.is_string());
    EXPECT_EQ(o.at("verdict").get<std::string>(), i == 0 ? "pass" : "fail");
  }
  const nlohmann::json expected = {
      {"code", "4370148114997"},
      {"line", 1},
      {"x_dimension_mm", 0.33},
      {"magnification_percent", 100},
      {"dpi", nullptr},
      {"pixels_per_module", nullptr},
      {"whole_pixels", nullptr},
      {"bar_height_mm", 22.849},
      {"bar_height_modules", 69.24},
      {"nominal_bar_height_mm", 22.849},
      {"bar_height_percent", 100},
      {"truncation_percent", 0},
      {"quiet_zone_left_modules", 11},
      {"quiet_zone_right_modules", 7},
      {"check_digit_given", 7},
      {"check_digit_computed", 7},
      {"check_digit_ok", true},
      {"scans", true},
      {"decoded", "4370148114997"},
      {"type", "EAN-13"},
      {"nominal_bar_height_modules", 69.24},
      {"quiet_zone_left_required", 11},
      {"quiet_zone_right_required", 7},
      {"add_on_gap_modules", nullptr},
      {"human_readable", true},
      {"bar_reflectance_percent", 0},
      {"background_reflectance_percent", 100},
      {"symbol_contrast_percent", 100},
      {"contrast_grade", "A"},
      {"verdict", "pass"},
      {"reasons", nlohmann::json::array()},
      {"notes", nlohmann::json::array()},
  };
  EXPECT_EQ(objects[0], expected) << objects[0].dump();
}

TEST(Report, PredictedGradeAsPrinted) {
  // The same symbol with press gain, its reduction, a printer's whole dots,
  // and bars in red; the grades as worked out in PredictedGradeTest.
  struct Case {
    std::vector<std::string> args;
    std::string designation;
    int decodabilityGrade;
    bool pass;
  } const cases[] = {
      {{"--format", "pdf", "--print-gain", "0"}, "4.0/06/660", 4, true},
      {{"--format", "pdf", "--print-gain", "0.1"}, "2.0/06/660", 2, true},
      {{"--format", "pdf", "--print-gain", "0.15"}, "0.0/06/660", 0, false},
      {{"--format", "pdf", "--print-gain", "0.05", "--bwr", "0.05"}, "4.0/06/660", 4, true},
      {{"--dpi", "203", "--print-gain", "0.1", "--bwr", "0.1"}, "4.0/06/660", 4, true},  // one dot narrower
      {{"--format", "pdf", "--bar-color", "red", "--print-gain", "0"}, "0.0/06/660", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation + " " + c.args[c.args.size() - 1]);
    const ScratchDir dir;
    std::vector<std::string> args = {"4006381333931", "--gs1", "--x-dim", "0.33", "--report=json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, c.pass ? 0 : 5) << run.err;
    const nlohmann::json o = nlohmann::json::parse(run.out);
    const nlohmann::json& g = o["predicted_grade"];
    EXPECT_EQ(g["designation"], c.designation);
    EXPECT_EQ(g["decodability"]["grade"], c.decodabilityGrade);
    EXPECT_EQ(g["aperture_mm"], 0.152);
    EXPECT_EQ(g["wavelength_nm"], 660);
    for (const char* name : {"edges", "decode", "symbol_contrast", "minimum_reflectance", "minimum_edge_contrast",
                             "modulation", "defects", "decodability"})
      EXPECT_TRUE(g[name].contains("value") && g[name].contains("grade")) << name;
    EXPECT_EQ(o["verdict"], c.pass ? "pass" : "fail");
  }
  const ScratchDir dir;
  const ToolRun table = RunTool(
      {"4006381333931", "--gs1", "--x-dim", "0.33", "--format", "pdf", "--report", "--print-gain", "0.1"}, dir.path());
  EXPECT_TRUE(Contains(table.out, "  predicted 2.0/06/660 with 0.100 mm press gain: edges 60 (4), decode ok (4)"))
      << table.out;
  const ToolRun alone = RunTool({"4006381333931", "--print-gain", "0.1"}, dir.path());
  EXPECT_EQ(alone.status, 2);
  EXPECT_TRUE(Contains(alone.err, "--print-gain predicts the grade --report gives; add --report")) << alone.err;
}

}  // namespace
