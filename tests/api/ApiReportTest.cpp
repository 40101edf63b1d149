// SPDX-License-Identifier: Apache-2.0
// The GS1 report through the library's C++ interface: the line
// quillorin-cli --report=json writes for each code and way of drawing it,
// the fields behind it, and what cannot be reported on.
#include <gtest/gtest.h>

#include <quillorin/quillorin.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using quillorin::Format;
using quillorin::ReportOptions;

const std::vector<std::string> kCodes = {"4006381333931",    "4006381333932",     "12345",
                                         "4006381333931+12", "upca:036000291452", "400638133393+52495"};

struct ReportedLikeTheTool {
  ReportOptions options;
  std::vector<std::string> toolArgs;
};

std::vector<ReportedLikeTheTool> WaysToDraw() {
  return {
      {{}, {}},
      {{.drawing = {.dpi = 600, .xDimension = 0.33, .gs1 = true}, .format = Format::Png},
       {"--gs1", "--x-dim", "0.33", "--dpi", "600", "--format", "png"}},
      {{.drawing = {.xDimension = 0.26}, .format = Format::Svg}, {"--x-dim", "0.26", "--format", "svg"}},
      {{.drawing = {.module = 3, .quietZones = true}}, {"--module", "3", "--quiet-zones"}},
      {{.sheet = "L7160"}, {"--sheet", "L7160"}},
      {{.drawing = {.dpi = 600}, .sheet = "5160"}, {"--sheet", "5160", "--dpi", "600"}},
  };
}

TEST(ApiReport, TheLineQuillorinCliWritesForEachCode) {
  const ScratchDir dir;
  std::string input;
  for (const std::string& c : kCodes) input += c + "\n";
  for (const auto& c : WaysToDraw()) {
    std::vector<std::string> args = c.toolArgs;
    args.insert(args.end(), {"--report=json", "--batch", "-"});
    SCOPED_TRACE(::testing::PrintToString(args));
    const ToolRun run = RunTool(args, dir.path(), input);
    ASSERT_EQ(run.status, 1) << run.err;  // some codes give no symbol
    std::istringstream lines(run.out);
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
      SCOPED_TRACE(kCodes[i]);
      std::string line;
      ASSERT_TRUE(std::getline(lines, line));
      // The tool's batch numbers its lines; one code alone has none.
      const std::string numbered = ",\"line\":" + std::to_string(i + 1);
      ASSERT_NE(line.find(numbered), std::string::npos);
      line.erase(line.find(numbered), numbered.size());
      EXPECT_EQ(quillorin::ReportJson(quillorin::ReportOn(kCodes[i], c.options)), line + "\n");
    }
  }
}

TEST(ApiReport, TheFieldsBehindTheLine) {
  const quillorin::Report pass =
      quillorin::ReportOn(quillorin::Symbol::Read("4006381333931"),
                          {.drawing = {.dpi = 600, .xDimension = 0.33, .gs1 = true}, .format = Format::Png});
  EXPECT_TRUE(pass.drawn);
  EXPECT_TRUE(pass.pass);
  EXPECT_TRUE(pass.reasons.empty());
  EXPECT_NEAR(pass.xDimensionMm, 8 * 25.4 / 600, 1e-12);  // whole pixels at 600 dpi
  EXPECT_EQ(pass.pixelsPerModule, 8);
  EXPECT_EQ(pass.wholePixels, true);
  EXPECT_EQ(pass.quietZoneLeftModules, 11);
  EXPECT_EQ(pass.quietZoneRightModules, 7);
  EXPECT_EQ(pass.checkDigitGiven, 1);
  EXPECT_EQ(pass.decoded, "4006381333931");

  const quillorin::Report fail = quillorin::ReportOn("4006381333932");
  EXPECT_FALSE(fail.pass);
  EXPECT_FALSE(fail.checkDigitOk);
  EXPECT_EQ(fail.checkDigitComputed, 1);
  EXPECT_FALSE(fail.scans);
  ASSERT_FALSE(fail.reasons.empty());
  EXPECT_EQ(fail.reasons.back(), "the reader does not scan it");

  const quillorin::Report none = quillorin::ReportOn("12345");
  EXPECT_FALSE(none.drawn);
  EXPECT_EQ(none.problem, "wrong length: 5 characters, an EAN-13 code has 13");
  EXPECT_EQ(none.reasons, std::vector<std::string>{"no symbol: " + none.problem});
}

TEST(ApiReport, WhatCannotBeReportedOn) {
  EXPECT_THROW(quillorin::ReportOn(quillorin::Symbol::Read("upca:036000291452")), quillorin::Error);
  EXPECT_THROW(quillorin::ReportOn("4006381333931", {.drawing = {.xDimension = 0.9}, .sheet = "5160"}),
               quillorin::SheetError);
  EXPECT_THROW(quillorin::ReportOn("4006381333931", {.sheet = "nine"}), quillorin::SheetError);
  EXPECT_THROW(quillorin::ReportOn("4006381333931", {.drawing = {.module = 3}, .sheet = "L7160"}),
               quillorin::OptionError);
  EXPECT_THROW(quillorin::ReportOn("4006381333931", {.drawing = {.transparent = true}}), quillorin::OptionError);
}

}  // namespace
