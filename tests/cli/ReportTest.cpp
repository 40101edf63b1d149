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
#include "report/Gs1Report.h"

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
      {"the small labels of L7651",
       {"--sheet", "L7651"},
       "4370148114997",
       0,
       {{"x_dimension_mm", "0.272"}, {"magnification_percent", "82.4"}, {"scans", "true"}, {"verdict", "\"pass\""}},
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
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\"reasons\":\\[(.*)\\]")));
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
      {"bars 0.006 modules short", [](report::SymbolFacts& f) { f.barHeightModules = 69.234; }, "truncated by 0%"},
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
  EXPECT_EQ(
      report::ReportJson(report::JudgeSymbol(facts)),
      "{\"code\":\"4\\\"3\\\\7\\u0001\\u007f\",\"verdict\":\"fail\",\"reasons\":[\"no symbol: wrong length\"]}\n");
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
      "CODE           X mm   MAG    DPI   PX/X   HEIGHT  QZ L/R     CHECK  SCANS  VERDICT\n"
      "4370148114997  0.330  100%   -     -      100%    11/7       7=7    yes    pass\n"
      "12345          -      -      -     -      -       -          -      -      fail\n"
      "  - no symbol: wrong length: 5 characters, an EAN-13 code has 13\n"
      "4820000000000  0.330  100%   -     -      100%    11/7       0=0    yes    pass\n";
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
      {"verdict", "pass"},
      {"reasons", nlohmann::json::array()},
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
