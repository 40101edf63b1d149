// SPDX-License-Identifier: Apache-2.0
// --bwr as a print shop measures it: the bar edges of a picture in pixels, of
// an SVG in its own numbers, of a PDF rasterised by poppler at 4800 dpi,
// each against the same symbol drawn without it; and the widths it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kCode = "4006381333931";
constexpr double kPointsPerMillimetre = 72 / 25.4;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dark runs along one row of a picture, as [first, end) pixel pairs.
using Runs = std::vector<std::pair<int, int>>;
Runs DarkRuns(const TBitmap& picture, int y) {
  Runs runs;
  const std::uint8_t* row = picture.ScanLine(y);
  for (int x = 0; x < picture.Width(); ++x) {
    const bool dark = row[3 * x + 1] < 128;
    if (dark && (runs.empty() || runs.back().second != x))
      runs.push_back({x, x + 1});
    else if (dark)
      runs.back().second = x + 1;
  }
  return runs;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(BarReduction, PicturesInWholePixels) {
  // reduction: the pixels obtained at the module's width; each left edge moves
  // in by half of it (rounded down), each right edge by the rest.
  struct Case {
    std::vector<std::string> args;
    int pixelsPerModule, reduction;
    std::string note;  // "" : none, the reduction met exactly
  } const cases[] = {
      // 0.05 mm at 300 dpi is 0.59 pixels: one, 0.085 mm.
      {{kCode, "--dpi", "300", "--x-dim", "0.33", "--bwr", "0.05"}, 4, 1, "bars drawn 1 pixel narrower, 0.085 mm"},
      // 0.1 mm at 600 dpi is 2.36 pixels: two, 0.085 mm; X is 8 pixels.
      {{kCode, "--dpi", "600", "--x-dim", "0.33", "--bwr", "0.1"}, 8, 2, "bars drawn 2 pixels narrower, 0.085 mm"},
      // Half of six pixels exactly: one in from the left, two from the right.
      {{kCode, "--module", "6", "--bwr", "50%"}, 6, 3, ""},
      // With an add-on: its bars narrowed as well.
      {{kCode + "+12", "--module", "4", "--bwr", "25%"}, 4, 1, ""},
      // 0.02 mm at 300 dpi rounds to no pixel at all, and the note says so.
      {{kCode, "--dpi", "300", "--module", "4", "--bwr", "0.02"}, 4, 0, "bars drawn 0 pixels narrower, 0.000 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2] + " ... " + c.args.back());
    const ScratchDir dir;
    const ToolRun reduced = RunTool(With(c.args, {"-o", "reduced.bmp"}), dir.path());
    std::vector<std::string> plainArgs;
    for (std::size_t i = 0; i < c.args.size(); ++i)
      if (c.args[i] == "--bwr")
        ++i;
      else
        plainArgs.push_back(c.args[i]);
    const ToolRun plain = RunTool(With(plainArgs, {"-o", "plain.bmp"}), dir.path());
    ASSERT_EQ(reduced.status, 0) << reduced.err;
    ASSERT_EQ(plain.status, 0) << plain.err;
    if (c.note.empty())
      EXPECT_FALSE(Contains(reduced.err, "--bwr")) << reduced.err;
    else
      EXPECT_TRUE(Contains(reduced.err, "note: ") && Contains(reduced.err, c.note)) << reduced.err;

    const auto a = ReadBmp(dir.path() / "plain.bmp"), b = ReadBmp(dir.path() / "reduced.bmp");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Width(), b->Width());
    // A row through every bar, the add-on's too: a module above the data bars' end.
    const int y = 28 * c.pixelsPerModule;
    const Runs before = DarkRuns(*a, y), after = DarkRuns(*b, y);
    ASSERT_GE(before.size(), 30u);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].first, before[i].first + c.reduction / 2) << "bar " << i;
      EXPECT_EQ(after[i].second, before[i].second - (c.reduction - c.reduction / 2)) << "bar " << i;
    }
    // The digits are untouched: every pixel that changed lies in a bar's columns.
    std::vector<bool> barColumn(a->Width());
    for (const auto& [first, end] : before)
      for (int x = first; x < end; ++x) barColumn[x] = true;
    int changedElsewhere = 0;
    for (int row = 0; row < a->Height(); ++row)
      for (int x = 0; x < a->Width(); ++x)
        if (!barColumn[x] && std::memcmp(a->ScanLine(row) + 3 * x, b->ScanLine(row) + 3 * x, 3) != 0)
          ++changedElsewhere;
    EXPECT_EQ(changedElsewhere, 0);
  }
}

// The bars of an SVG: the rectangles of the path painted in the bars' colour,
// as (left, right) in points.
std::vector<std::pair<double, double>> SvgBars(const std::string& svg) {
  const std::regex barPath(R"re(fill:rgb\(0%,0%,0%\);fill-opacity:1;" d="([^"]*)")re");
  std::smatch path;
  std::vector<std::pair<double, double>> bars;
  if (!std::regex_search(svg, path, barPath)) return bars;
  const std::regex rectangle(R"(M ([-0-9.]+) [-0-9.]+ L ([-0-9.]+) )");
  const std::string d = path[1];
  for (auto it = std::sregex_iterator(d.begin(), d.end(), rectangle); it != std::sregex_iterator(); ++it)
    bars.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  return bars;
}

TEST(BarReduction, VectorFilesExactly) {
  struct Case {
    std::string bwr;
    double x, reductionMillimetres;
  } const cases[] = {
      {"0.05", 0.33, 0.05},
      {"0.1", 0.33, 0.1},
      {"0.165", 0.33, 0.165},  // half a module, the most taken
      {"15%", 0.4, 0.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("--bwr " + c.bwr);
    const ScratchDir dir;
    const std::string x = std::to_string(c.x);
    for (const char* name : {"plain", "reduced"}) {
      std::vector<std::string> args = {kCode + "+12", "--x-dim", x};
      if (std::string(name) == "reduced") args = With(args, {"--bwr", c.bwr});
      for (const char* ext : {".svg", ".pdf"}) {
        const ToolRun run = RunTool(With(args, {"-o", std::string(name) + ext}), dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");  // no note: a vector file meets it exactly
      }
    }
    // SVG: every rectangle narrower by the reduction, its middle where it was,
    // to the 1/256 point the corners of either file lie on.
    const auto before = SvgBars(ReadFile(dir.path() / "plain.svg")),
               after = SvgBars(ReadFile(dir.path() / "reduced.svg"));
    ASSERT_EQ(before.size(), 30u + 7u);  // the add-on's seven bars too
    ASSERT_EQ(before.size(), after.size());
    const double r = c.reductionMillimetres * kPointsPerMillimetre, grid = 2.0 / 256;
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].first, before[i].first + r / 2, grid) << "bar " << i;
      EXPECT_NEAR(after[i].second, before[i].second - r / 2, grid) << "bar " << i;
    }
    // PDF, rasterised at 4800 dpi along one row through the bars: each dark
    // run narrower by the reduction, to a pixel (0.005 mm) at either edge.
    constexpr int kDpi = 4800;
    const int y = static_cast<int>(20 * c.x / 25.4 * kDpi);
    std::vector<Runs> runs;
    for (const char* name : {"plain", "reduced"}) {
      const fs::path pdf = dir.path() / (std::string(name) + ".pdf");
      Shell("pdftoppm -r " + std::to_string(kDpi) + " -y " + std::to_string(y) + " -H 1 -W 100000 -png -singlefile " +
            Quote(pdf) + " " + Quote(dir.path() / name));
      const auto row = ReadPng(dir.path() / (std::string(name) + ".png"));
      ASSERT_TRUE(row) << "pdftoppm";
      runs.push_back(DarkRuns(*row, 0));
    }
    ASSERT_EQ(runs[0].size(), before.size());
    ASSERT_EQ(runs[1].size(), before.size());
    const double px = c.reductionMillimetres / 25.4 * kDpi;
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
      EXPECT_NEAR(runs[1][i].first - runs[0][i].first, px / 2, 1.0) << "bar " << i;
      EXPECT_NEAR(runs[0][i].second - runs[1][i].second, px / 2, 1.0) << "bar " << i;
    }
  }
}

TEST(BarReduction, SheetLabelsNarrowed) {
  // An L7160 sheet, X = 0.33 mm: a row at 1200 dpi through the middle of the
  // first label (15.15 mm from the top, 38.1 mm high) crosses its bars, each
  // 0.1 mm (4.7 pixels) narrower with --bwr 0.1.
  const ScratchDir dir;
  constexpr int kDpi = 1200;
  const int y = static_cast<int>((15.15 + 38.1 / 2) / 25.4 * kDpi);
  std::vector<Runs> runs;
  for (const char* name : {"plain", "reduced"}) {
    std::vector<std::string> args = {kCode, "--sheet", "L7160", "--x-dim", "0.33", "-o", std::string(name) + ".pdf"};
    if (std::string(name) == "reduced") args = With(args, {"--bwr", "0.1"});
    const ToolRun run = RunTool(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    Shell("pdftoppm -r " + std::to_string(kDpi) + " -y " + std::to_string(y) + " -H 1 -W 100000 -png -singlefile " +
          Quote(dir.path() / (std::string(name) + ".pdf")) + " " + Quote(dir.path() / name));
    const auto row = ReadPng(dir.path() / (std::string(name) + ".png"));
    ASSERT_TRUE(row) << "pdftoppm";
    runs.push_back(DarkRuns(*row, 0));
  }
  ASSERT_EQ(runs[0].size(), 30u);
  ASSERT_EQ(runs[1].size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) {
    const int narrower = (runs[0][i].second - runs[0][i].first) - (runs[1][i].second - runs[1][i].first);
    EXPECT_NEAR(narrower, 0.1 / 25.4 * kDpi, 1.5) << "bar " << i;
  }
}

TEST(BarReduction, RefusedWhereABarWouldKeepLessThanHalf) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--x-dim", "0.33", "--bwr", "0.166", "-o", "a.svg"}, "less than half a module; give at most 0.165 mm"},
      // 0.26 mm at 300 dpi is 3 of the module's 4 pixels.
      {{"--dpi", "300", "--x-dim", "0.33", "--bwr", "0.26", "-o", "a.png"},
       "is 3 pixels at 300 dpi, which would leave the narrowest bars 1 of the module's 4 pixels"},
      // A sheet's X is at most 0.66 mm.
      {{"--sheet", "L7160", "--bwr", "0.4", "-o", "a.pdf"}, "less than half a module"},
      {{"--bwr", "51%"}, "--bwr: 51 is out of range (more than 0, at most 50)"},
      {{"--bwr", "-0.1"}, "is not a number"},
      {{"--bwr", "wide"}, "is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ScratchDir dir;
    const ToolRun run = RunTool(With({kCode}, c.args), dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
}

TEST(BarReduction, ReportTellsTheWidthsAsDrawn) {
  const ScratchDir dir;
  // At 300 dpi the 0.05 mm asked become one pixel, 0.085 mm, of a 0.339 mm module.
  const ToolRun table =
      RunTool({kCode, "--gs1", "--dpi", "300", "--x-dim", "0.33", "--bwr", "0.05", "--report"}, dir.path());
  EXPECT_TRUE(Contains(table.out, "bars drawn 0.085 mm narrower: 1 to 4 modules 0.254 to 1.270 mm")) << table.out;
  const ToolRun json =
      RunTool({kCode, "--gs1", "--x-dim", "0.33", "--bwr", "0.05", "--report=json", "--format", "pdf"}, dir.path());
  EXPECT_TRUE(Contains(json.out, "\"bar_width_reduction_mm\":0.05,\"narrowest_bar_mm\":0.28")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"scans\":true")) << json.out;
}

}  // namespace
