// SPDX-License-Identifier: Apache-2.0
// Sheets of labels through the library's C++ interface: the document
// quillorin-cli --sheet writes for the same codes and options, with the
// same counts; what became of each code; the labels read back off the
// printed page; and the refusals, which leave no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <quillorin/quillorin.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"
#include "Undated.h"

namespace {

namespace fs = std::filesystem;
using quillorin::SheetOptions;
using quillorin::SheetResult;

std::string Lines(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& c : codes) text += c + "\n";
  return text;
}

// "N labels on P pages of STOCK at X = x mm (...) to FILE: D done, F failed, C with a wrong check digit".
std::string Counts(const SheetResult& r, const std::string& file) {
  std::ostringstream s;
  s << r.labels << " labels on " << r.pages << " page" << (r.pages == 1 ? "" : "s") << " of " << r.stock << " to "
    << file << ": " << r.done << " done, " << r.failed << " failed, " << r.checkDigitWrong
    << " with a wrong check digit";
  return s.str();
}

std::string ToolCounts(const std::string& err) {
  std::smatch m;
  if (!std::regex_search(err, m,
                         std::regex("([0-9]+ labels on [0-9]+ pages? of [^ ]+) at X = [0-9.]+ mm \\([0-9]+%\\) "
                                    "(to [^:]+: [0-9]+ done, [0-9]+ failed, [0-9]+ with a wrong check digit)")))
    return "no summary in: " + err;
  return m[1].str() + " " + m[2].str();
}

const std::vector<std::string> kCodes = {"4006381333931",      "400638133393",     "4006381333932",     "12345",
                                         "4006381333931+12",   "4006381333931+1x", "upca:036000291452", "9780306406157",
                                         "4006381333931+52495"};

TEST(ApiSheet, TheDocumentAndCountsQuillorinCliMakes) {
  const struct {
    SheetOptions options;
    std::vector<std::string> toolArgs;
  } kCases[] = {
      {{}, {"--sheet", "L7160"}},
      {{.stock = "5160", .copies = 3, .startLabel = 5, .drawing = {.xDimension = 0.3}},
       {"--sheet", "5160", "--copies", "3", "--start-label", "5", "--x-dim", "0.3"}},
      {{.stock = "45x30:4x9:10,10:2,2", .validate = false, .drawing = {.dpi = 300, .noText = true}},
       {"--sheet", "45x30:4x9:10,10:2,2", "--no-validate", "--dpi", "300", "--no-text"}},
      {{.stock = "l7651", .drawing = {.bars = {0, 0, 128}, .invert = true, .background = {255, 255, 204}}},
       {"--sheet", "l7651", "--bar-color", "#000080", "--invert", "--background", "#ffffcc"}},
  };
  const ScratchDir dir;
  for (const auto& c : kCases) {
    std::vector<std::string> args = c.toolArgs;
    args.insert(args.end(), {"--batch", "-", "-o", "tool.pdf"});
    SCOPED_TRACE(::testing::PrintToString(args));
    const ToolRun run = RunTool(args, dir.path(), Lines(kCodes));
    ASSERT_EQ(run.status, 1) << run.err;  // some codes give no symbol
    const SheetResult r = quillorin::LaySheet(kCodes, c.options);
    EXPECT_EQ(Undated(std::string(r.pdf.begin(), r.pdf.end())), Undated(ReadFile(dir / "tool.pdf")));
    EXPECT_EQ(Counts(r, "tool.pdf"), ToolCounts(run.err));
    ASSERT_EQ(r.codes.size(), kCodes.size());
    for (const quillorin::LabelResult& label : r.codes) {
      SCOPED_TRACE(label.code);
      if (label.placed) continue;
      EXPECT_NE(run.err.find("'" + label.code + "': " + label.problem + "; its label"), std::string::npos) << run.err;
    }
  }
}

TEST(ApiSheet, WhatBecameOfEachCode) {
  // At 100%: the add-ons fit the labels beside their symbols.
  const SheetResult r = quillorin::LaySheet(kCodes, {.copies = 2, .verify = true, .drawing = {.xDimension = 0.33}});
  const struct {
    bool placed;
    const char* problem;
    bool checkDigitWrong;
    const char* decoded;
  } kWant[] = {
      {true, "", false, "4006381333931"},
      {true, "", false, "4006381333931"},
      {true, "", true, ""},  // the reader takes no wrong check digit
      {false, "wrong length: 5 characters, an EAN-13 code has 13", false, ""},
      {true, "", false, "4006381333931+12"},
      {false, "add-on '1x': an add-on has 2 or 5 digits", false, ""},
      {false, "type UPC-A: labels and the report take EAN-13 codes only", false, ""},
      {true, "", false, "9780306406157"},
      {true, "", false, "4006381333931+52495"},
  };
  ASSERT_EQ(r.codes.size(), std::size(kWant));
  for (std::size_t i = 0; i < r.codes.size(); ++i) {
    SCOPED_TRACE(r.codes[i].code);
    EXPECT_EQ(r.codes[i].placed, kWant[i].placed);
    EXPECT_EQ(r.codes[i].problem, kWant[i].problem);
    EXPECT_EQ(r.codes[i].checkDigitWrong, kWant[i].checkDigitWrong);
    EXPECT_EQ(r.codes[i].decoded, kWant[i].decoded);
    EXPECT_EQ(r.codes[i].scanFailed, kWant[i].placed && *kWant[i].decoded == '\0');
  }
  EXPECT_EQ(r.codes[2].checkDigit, '2');
  EXPECT_EQ(r.codes[2].expectedCheckDigit, '1');
  EXPECT_EQ(r.done, 6u);
  EXPECT_EQ(r.failed, 3u);
  EXPECT_EQ(r.checkDigitWrong, 1u);
  EXPECT_EQ(r.scanFailed, 1u);
  EXPECT_EQ(r.labels, 12);
  EXPECT_EQ(r.stock, "L7160");
  EXPECT_EQ(r.xDimension, 0.33);
  EXPECT_NEAR(r.magnificationPercent, 100, 1e-9);
}

TEST(ApiSheet, TheLabelsReadBackOffThePrintedPage) {
  const ScratchDir dir;
  const std::vector<std::string> codes = {"4006381333931", "9780306406157+12", "5901234123457", "0012345678905"};
  const SheetResult r = quillorin::WriteSheet((dir / "labels.pdf").string(), codes, {.stock = "L7163"});
  EXPECT_TRUE(r.pdf.empty());
  EXPECT_EQ(r.pages, 1);
  Shell("pdftoppm -r 300 -gray -png " + Quote(dir / "labels.pdf") + " " + Quote(dir / "page"));
  std::string read = Shell("zbarimg -q --raw -Sean2.enable " + Quote(dir / "page-1.png"));
  std::vector<std::string> found;
  for (std::istringstream lines(read); std::getline(lines, read);) found.push_back(read);
  std::sort(found.begin(), found.end());
  // zbar names EAN-13 codes with their leading 0 and gives the add-on apart.
  EXPECT_EQ(found,
            (std::vector<std::string>{"0012345678905", "12", "4006381333931", "5901234123457", "9780306406157"}));
}

TEST(ApiSheet, RefusalsSayWhyAndLeaveNoFile) {
  const struct {
    SheetOptions options;
    const char* kind;  // "sheet", "option"
    const char* message;
  } kCases[] = {
      {{.stock = "L9999"}, "sheet", "stock 'L9999': "},
      {{.stock = "5160", .drawing = {.xDimension = 0.9}}, "sheet", "the symbol needs"},
      {{.stock = "20x10:1x1:1,1:0,0"}, "sheet", "an EAN-13 symbol does not fit a label of 20 x 10 mm"},
      {{.copies = 0}, "option", "SheetOptions::copies: 0 is out of range 1..1000000"},
      {{.startLabel = 21}, "option", "SheetOptions::startLabel: 21 is not from 0 to less than the 21 labels"},
      {{.drawing = {.module = 3}}, "option", "SheetOptions::drawing.module: a sheet draws at an X"},
      {{.drawing = {.angle = 90}}, "option", "SheetOptions::drawing.angle"},
      {{.drawing = {.fontSize = 12}}, "option", "gs1 sets the digits' size itself"},
  };
  const ScratchDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    try {
      quillorin::WriteSheet((dir / "labels.pdf").string(), kCodes, c.options);
      ADD_FAILURE() << "written";
    } catch (const quillorin::SheetError& e) {
      EXPECT_STREQ(c.kind, "sheet");
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const quillorin::OptionError& e) {
      EXPECT_STREQ(c.kind, "option");
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  fs::create_directory(dir / "folder");
  EXPECT_THROW(quillorin::WriteSheet((dir / "folder").string(), kCodes), quillorin::FileError);
  EXPECT_THROW(quillorin::WriteSheet((dir / "missing" / "labels.pdf").string(), kCodes), quillorin::FileError);
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"folder"});
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_NE(quillorin::StockList().find("L7160"), std::string::npos);
}

}  // namespace
