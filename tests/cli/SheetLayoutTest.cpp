// SPDX-License-Identifier: Apache-2.0
// Sheets of labels without drawing: the stock table, the custom form and its
// errors, label places, the X a label takes, the sheet options and lp's arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "labels/LabelFit.h"
#include "labels/SheetStock.h"
#include "print/PrintCommand.h"
#include "report/Gs1Report.h"

namespace {

using labels::ParseSheet;
using labels::SheetError;
using labels::SheetStock;

TEST(SheetStock, EveryStockOfTheTableFillsItsPageSymmetrically) {
  for (const char* name : {"L7160", "L7159", "L7651", "L7163", "L7165", "5160", "5163", "5167"}) {
    SCOPED_TRACE(name);
    const SheetStock s = ParseSheet(name);
    const double right = s.pageWidth - (s.left + s.columns * s.labelWidth + (s.columns - 1) * s.columnGap);
    const double bottom = s.pageHeight - (s.top + s.rows * s.labelHeight + (s.rows - 1) * s.rowGap);
    // The makers centre their labels; their published figures are rounded to 0.05 mm.
    EXPECT_NEAR(right, s.left, 0.1);
    EXPECT_NEAR(bottom, s.top, 0.1);
  }
}

TEST(SheetStock, TheIssuesExamplesByName) {
  struct Case {
    const char* name;
    double pageWidth, pageHeight;
    int columns, rows;
    double labelWidth, labelHeight;
  } const cases[] = {
      {"L7160", 210, 297, 3, 7, 63.5, 38.1},
      {"l7651", 210, 297, 5, 13, 38.1, 21.2},  // names in any case
      {"5160", 215.9, 279.4, 3, 10, 66.675, 25.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetStock s = ParseSheet(c.name);
    EXPECT_DOUBLE_EQ(s.pageWidth, c.pageWidth);
    EXPECT_DOUBLE_EQ(s.pageHeight, c.pageHeight);
    EXPECT_EQ(s.columns, c.columns);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_NEAR(s.labelWidth, c.labelWidth, 1e-9);
    EXPECT_NEAR(s.labelHeight, c.labelHeight, 1e-9);
  }
}

TEST(SheetStock, CustomFormFieldsInTheirOrder) {
  const SheetStock s = ParseSheet("50x30:3x8:12.5,4:3,1.5");
  EXPECT_EQ(s.name, "custom");
  EXPECT_DOUBLE_EQ(s.labelWidth, 50);
  EXPECT_DOUBLE_EQ(s.labelHeight, 30);
  EXPECT_EQ(s.columns, 3);
  EXPECT_EQ(s.rows, 8);
  EXPECT_DOUBLE_EQ(s.top, 12.5);
  EXPECT_DOUBLE_EQ(s.left, 4);
  EXPECT_DOUBLE_EQ(s.columnGap, 3);
  EXPECT_DOUBLE_EQ(s.rowGap, 1.5);
  EXPECT_DOUBLE_EQ(s.pageWidth, 210);  // A4 unless told
  EXPECT_DOUBLE_EQ(s.pageHeight, 297);
  EXPECT_DOUBLE_EQ(ParseSheet("50x30:3x8:0,0:0,0:LETTER").pageWidth, 215.9);
  const SheetStock roll = ParseSheet("50x25:1x1:0,0:0,0:50x25");  // one label a page: a label printer's roll
  EXPECT_DOUBLE_EQ(roll.pageWidth, 50);
  EXPECT_DOUBLE_EQ(roll.pageHeight, 25);
  // The edges of what is allowed: 100 labels across and down, and labels
  // reaching the page's edge exactly, however the decimals add up in binary:
  // 0.3 + 3 x 69.9 = 210 mm across, 0.3 + 3 x 98.9 = 297 mm down.
  const SheetStock most = ParseSheet("1x1:100x100:0,0:0,0");
  EXPECT_EQ(most.columns, 100);
  EXPECT_EQ(most.rows, 100);
  EXPECT_EQ(ParseSheet("69.9x30:3x1:0,0.3:0,0").columns, 3);
  EXPECT_EQ(ParseSheet("10x98.9:1x3:0.3,0:0,0").rows, 3);
}

TEST(SheetStock, CustomFormErrorsNameTheField) {
  struct Case {
    const char* text;
    const char* message;  // a part of what() that names what is wrong
  } const cases[] = {
      {"A5", "no stock name"},
      {"", "no stock name"},
      {"50x30:3x8:1,1", "no stock name"},
      {"50x30:3x8:1,1:1,1:a4:extra", "no stock name"},
      {"50:3x8:1,1:1,1", "label size: '50' is not of the form WxH"},
      {"50x30x2:3x8:1,1:1,1", "label size"},
      {"50xab:3x8:1,1:1,1", "label height: 'ab' is not a number"},
      {"0x30:3x8:1,1:1,1", "label width: 0 mm is out of range"},
      {"50x30:3:1,1:1,1", "labels across and down: '3' is not of the form COLSxROWS"},
      {"50x30:0x8:1,1:1,1", "columns: 0 is out of range 1 to 100"},
      {"50x30:3x101:1,1:1,1", "rows: 101 is out of range"},
      {"50x30:3x2.5:1,1:1,1", "rows: '2.5' is not a whole number"},
      {"50x30:3x8:1:1,1", "margins: '1' is not of the form TOP,LEFT"},
      {"50x30:3x8:-1,1:1,1", "top margin: '-1' is not a number"},
      {"50x30:3x8:1,1:1", "gaps: '1' is not of the form COLGAP,ROWGAP"},
      {"50x30:3x8:1,1:1,1e3", "row gap: '1e3' is not a number"},
      {"50x30:3x8:1,1:1,1:legal", "page: 'legal' is not of the form WxH (or a4, letter)"},
      {"70x30:3x8:1,1:1,1", "the labels reach 213.00 mm across, past the page's 210 mm"},
      {"50x40:3x8:1,1:1,1", "the labels reach 328.00 mm down, past the page's 297 mm"},
      {"50x30:3x8:1,1:1,1:100x400", "past the page's 100 mm"},
      {"38.1.5x30:3x8:1,1:1,1", "label width: '38.1.5' is not a number"},
      {"50x30:3x8:1,1.5.2:1,1", "left margin: '1.5.2' is not a number"},
      // 0.3 mm past the page.
      {"70x30:3x1:0,0.3:0,0", "the labels reach 210.30 mm across, past the page's 210 mm"},
      {"10x99:1x3:0.3,0:0,0", "the labels reach 297.30 mm down, past the page's 297 mm"},
      // not even a little: a label past the page is cut off by the printer
      {"50x25:1x1:0,0:0,0:49.99x25", "the labels reach 50.00 mm across, past the page's 49.99 mm"},
      {"50x25:1x1:0,0:0,0:50x24.999", "the labels reach 25 mm down, past the page's 24.999 mm"},
      {"50x30:10000x8:1,1:1,1", "columns: 10000 is out of range 1 to 100"},
      {"50x30:3x00000000000000000000001:1,1:1,1", "rows: 00000000000000000000001 is out of range 1 to 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSheet(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const SheetError& e) { EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what(); }
  }
}

TEST(SheetStock, LabelsGoAcrossThenDownAndStartAgainOnTheNextSheet) {
  const SheetStock s = ParseSheet("L7160");
  struct Case {
    long long index;
    double x, y;
  } const cases[] = {
      {0, 7.21, 15.15},
      {1, 7.21 + 66.04, 15.15},
      {2, 7.21 + 2 * 66.04, 15.15},
      {3, 7.21, 15.15 + 38.1},
      {20, 7.21 + 2 * 66.04, 15.15 + 6 * 38.1},
      {21, 7.21, 15.15},  // the second sheet's first label
      {21 * 1000 + 4, 7.21 + 66.04, 15.15 + 38.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const labels::LabelPlace p = labels::PlaceOf(s, c.index);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
}

TEST(StockList, ShowsEveryStockAndTheCustomForm) {
  const std::string list = labels::StockListText();
  for (const char* text : {"L7160  3x7     63.5x38.1", "L7651  5x13    38.1x21.2", "5160   3x10    66.675x25.4",
                           "WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE]"})
    EXPECT_NE(list.find(text), std::string::npos) << text;
}

// The GS1 layout with digits: 11 + 95 + 7 modules across, 77.94 down.
constexpr labels::SymbolSize kGs1Symbol{113, 77.94, 0};

TEST(LargestFittingX, TheLargestMicrometreFromEightyToTwoHundredPercent) {
  struct Case {
    const char* name;
    labels::SymbolSize size;
    double width, height;
    std::optional<double> dpi;
    double x;                  // 0: none fits
    const char* problem = "";  // a part of why none fits
  } const cases[] = {
      {"L7160: the height decides", kGs1Symbol, 63.5, 38.1, std::nullopt, 0.488},
      {"L7651: near the smallest", kGs1Symbol, 38.1, 21.2, std::nullopt, 0.272},
      {"5160", kGs1Symbol, 66.675, 25.4, std::nullopt, 0.325},
      {"a large label: 200% at most", kGs1Symbol, 200, 200, std::nullopt, 0.660},
      {"the width decides", kGs1Symbol, 40, 100, std::nullopt, 0.353},
      {"5167: not even 80%", kGs1Symbol, 44.45, 12.7, std::nullopt, 0},
      {"exactly 80%", kGs1Symbol, 113 * 0.264, 77.94 * 0.264, std::nullopt, 0.264},
      {"whole pixels at 300 dpi: 5 pixels", kGs1Symbol, 63.5, 38.1, 300, 5 * 25.4 / 300},
      {"whole pixels at 300 dpi: 3 pixels is 77%", kGs1Symbol, 38.1, 21.2, 300, 0},
      {"a bar height in mm stays fixed", {113, 8.7, 22.85}, 63.5, 38.1, std::nullopt, 0.561},
      // 0.660 mm is 7.795 pixels at 300 dpi: 7 pixels (0.593 mm, 180%) is the largest, never 8 (205%).
      {"L7165 at 300 dpi: 7 pixels", kGs1Symbol, 99.1, 67.7, 300, 7 * 25.4 / 300},
      // 0.264 mm is 3.118 pixels: the smallest whole X is 4 pixels, 0.339 mm (103%), not 3 (77%).
      {"L7651 at 300 dpi: no whole X from 80%", kGs1Symbol, 38.1, 21.2, 300, 0, "(0.339 mm, 103%, in whole pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const labels::FitChoice choice = labels::LargestFittingX(c.size, c.width, c.height, c.dpi);
    EXPECT_NEAR(choice.xMillimetres, c.x, 1e-9);
    if (c.x == 0) {
      EXPECT_NE(choice.problem.find("does not fit a label of"), std::string::npos) << choice.problem;
      EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << choice.problem;
    } else {
      EXPECT_TRUE(labels::Fits(c.size, choice.xMillimetres, c.width, c.height));
      // The next step up does not fit, or is past 200%.
      const double next = choice.xMillimetres + (c.dpi ? 25.4 / *c.dpi : 0.001);
      EXPECT_FALSE(labels::Fits(c.size, next, c.width, c.height) && next < 0.660 + 1e-9);
    }
  }
}

TEST(SheetOptions, TableOfCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // "ok" or "error: <part of the message>"
  } const cases[] = {
      {{"--sheet", "L7160", "1"}, "ok"},
      {{"--sheet=list"}, "ok"},
      {{"--sheet", "L7160", "--copies", "3", "--start-label", "20", "--batch", "f", "-o", "a.pdf"}, "ok"},
      {{"--sheet", "L7160", "--start-label", "21", "1"}, "error: --start-label: 21 is not less than the 21 labels"},
      {{"--sheet", "L7160", "--copies", "0", "1"}, "error: --copies: 0 is out of range 1..1000000"},
      {{"--copies", "2", "1"}, "error: --copies needs --sheet"},
      {{"--start-label", "2", "1"}, "error: --start-label needs --sheet"},
      {{"--sheet", "A5", "1"}, "error: --sheet: 'A5' is no stock name"},
      {{"--sheet", "L7160", "-d", "out", "1"}, "error: name it with -o, not --out-dir"},
      {{"--sheet", "L7160", "--angle", "90", "1"}, "error: leave out --angle"},
      {{"--print", "1"}, "ok"},
      {{"--print=office-2", "1"}, "ok"},
      {{"--print=", "1"}, "error: --print: the queue name is empty"},
      {{"--print=-d", "1"}, "error: --print: a queue name does not start with '-'"},
      {{"--print=a b", "1"}, "error: --print: a queue name has no spaces"},
      {{"--print", "-o", "-", "1"}, "error: --print needs a file"},
      {{"--print", "--batch", "f"}, "error: --print with --batch needs --sheet"},
      {{"--print", "--report", "1"}, "error: --report writes nothing to print"},
      {{"--report", "1"}, "ok"},
      {{"--sheet", "L7160", "--type", "upca", "1"}, "error: --sheet takes EAN-13 codes"},
      {{"--report", "-t", "isbn", "1"}, "error: --report takes EAN-13 codes"},
      {{"--report=JSON", "1"}, "ok"},
      {{"--report=xml", "1"}, "error: --report: 'xml' is not a report format"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    std::string got = "ok";
    try {
      cli::ParseArguments(c.args);
    } catch (const cli::UsageError& e) { got = std::string("error: ") + e.what(); }
    if (c.expected == "ok")
      EXPECT_EQ(got, "ok");
    else
      EXPECT_NE(got.find(c.expected.substr(7)), std::string::npos) << got;
  }
}

TEST(SheetOptions, ValuesAsParsed) {
  const cli::Options o =
      cli::ParseArguments({"--sheet", "5160", "--copies", "4", "--start-label", "7", "--print=pdf", "1"});
  ASSERT_TRUE(o.sheet);
  EXPECT_EQ(o.sheet->name, "5160");
  EXPECT_EQ(o.copies, 4);
  EXPECT_EQ(o.startLabel, 7);
  EXPECT_TRUE(o.print);
  EXPECT_EQ(o.printQueue, "pdf");
  EXPECT_EQ(o.output, "labels.pdf");  // a sheet's file unless -o names one
  EXPECT_EQ(cli::ParseArguments({"--sheet", "list", "1", "2"}).action, cli::Action::StockList);
  EXPECT_FALSE(cli::ParseArguments({"--print", "1"}).printQueue);
  EXPECT_EQ(cli::ParseArguments({"--report", "1"}).report, cli::ReportFormat::Table);
  EXPECT_EQ(cli::ParseArguments({"--report=json", "1"}).report, cli::ReportFormat::Json);
}

// A word after an option whose value is optional is no value of it but an
// operand; where that leaves too many CODEs, the error carries the option and
// the word, and whether the word is one of the option's values (a report
// form; whether it is a queue only lpstat can tell).
TEST(SheetOptions, ValueAfterASpaceIsNamedWithTheError) {
  struct Case {
    std::vector<std::string> args;
    std::string message;       // part of the error
    std::string option, word;  // "" when the error carries none
    bool known;
  } const cases[] = {
      {{"--print", "labels", "4370148114997"}, "one CODE at a time", "--print", "labels", false},
      {{"--sheet", "L7160", "--batch", "f", "--print", "labels"}, "either CODE or --batch", "--print", "labels", false},
      {{"--report", "json", "4370148114997"}, "one CODE at a time", "--report", "json", true},
      {{"--rep", "JSON", "--batch", "f"}, "either CODE or --batch", "--report", "JSON", true},
      {{"--report", "json"}, "no CODE given", "--report", "json", true},
      {{"--report", "xml", "4370148114997"}, "one CODE at a time", "--report", "xml", false},
      // no word after the option
      {{"4370148114997", "--print", "--", "labels"}, "one CODE at a time", "", "", false},
      {{"labels", "--print", "4370148114997"}, "one CODE at a time", "--print", "4370148114997", false},
      {{"--print=labels", "4370148114997", "1"}, "one CODE at a time", "", "", false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    try {
      cli::ParseArguments(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const cli::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      ASSERT_EQ(e.spacedValue.has_value(), !c.option.empty());
      if (!e.spacedValue) continue;
      EXPECT_EQ(e.spacedValue->option, c.option);
      EXPECT_EQ(e.spacedValue->word, c.word);
      EXPECT_EQ(e.spacedValue->known, c.known);
    }
  }
  // A word that is the one CODE stays the CODE.
  EXPECT_EQ(cli::ParseArguments({"--print", "4370148114997"}).code, "4370148114997");
  EXPECT_EQ(cli::ParseArguments({"--report", "labels"}).code, "labels");
}

TEST(PrintArguments, TheFileIsOneArgumentAfterTheOptions) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(print::PrintArguments("-x; rm *.pdf", std::nullopt),
            (Args{"-o", "print-scaling=none", "-o", "orientation-requested=3", "--", "-x; rm *.pdf"}));
  EXPECT_EQ(print::PrintArguments("a b.pdf", std::string("office")),
            (Args{"-d", "office", "-o", "print-scaling=none", "-o", "orientation-requested=3", "--", "a b.pdf"}));
}

}  // namespace
