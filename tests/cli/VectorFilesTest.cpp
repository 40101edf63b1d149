// SPDX-License-Identifier: Apache-2.0
// What the vector files hold, read by the tools that take them: no font in
// any (pdffonts, the EPS and SVG text), PDF pages qpdf finds sound and
// without a transparency group, EPS boxes Ghostscript agrees with, and the
// same bytes for the same input whatever the run (jobs, time, the date only
// from SOURCE_DATE_EPOCH).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kCode = "4370148114997";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A run with one variable of the environment set (or, with nullptr, unset) for it alone.
ToolRun RunWith(const char* name, const char* value, const std::vector<std::string>& args, const fs::path& dir) {
  const char* old = std::getenv(name);
  const std::string saved = old ? old : "";
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
  ToolRun run = RunTool(args, dir);
  if (old)
    ::setenv(name, saved.c_str(), 1);
  else
    ::unsetenv(name);
  return run;
}

// Drawings of each kind of text and turn; the last two arguments of the
// last are left out for SVG, which paints no process inks.
const std::vector<std::vector<std::string>> kDrawings = {
    {kCode},
    {kCode + "+52495", "--gs1", "--x-dim", "0.33"},
    {"upca:036000291452", "--gs1", "-a", "90"},
    {"isbn:9780201379624", "--isbn-text", "-a", "7", "--color-space", "cmyk"},
};

}  // namespace

// The digits are filled outlines: no font object in any format, in the
// files a batch writes and in a sheet.
TEST(VectorFiles, NoFontInAnyFile) {
  ScratchDir dir;
  for (const auto& drawing : kDrawings)
    for (const char* ext : {"svg", "pdf", "eps"}) {
      std::vector<std::string> args = drawing;
      if (std::string(ext) == "svg" && args.back() == "cmyk") args.resize(args.size() - 2);
      args.insert(args.end(), {"-o", std::string("f.") + ext});
      SCOPED_TRACE(args.front() + " " + ext);
      ASSERT_EQ(RunTool(args, dir.path()).status, 0);
      const fs::path file = dir / (std::string("f.") + ext);
      const std::string text = ReadFile(file);
      for (const char* font : {"/Font", "/FontFile", "/FontType", "findfont", "definefont", "<font", "@font-face"})
        EXPECT_FALSE(Contains(text, font)) << font;
      if (std::string(ext) == "pdf") {
        const std::string fonts = Shell("pdffonts " + Quote(file));
        EXPECT_TRUE(Contains(fonts, "name")) << fonts;                        // pdffonts read the file
        EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 2) << fonts;  // its heading alone
      }
    }
}

// Every PDF qpdf --check finds sound; no page carries a transparency group
// (which makes the print chain rasterise it) or an image; a symbol's page is
// plain text, a sheet's pages are compressed.
TEST(VectorFiles, PdfIsSoundAndPlain) {
  ScratchDir dir;
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < kDrawings.size(); ++i) {
    std::vector<std::string> args = kDrawings[i];
    const std::string name = "p" + std::to_string(i) + ".pdf";
    args.insert(args.end(), {"-o", name});
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    files.push_back(dir / name);
  }
  ASSERT_EQ(
      RunTool({"--sheet", "L7160", kCode, "--copies", "30", "--spot", "Gold:0,20,60,20", "-o", "sheet.pdf"}, dir.path())
          .status,
      0);
  files.push_back(dir / "sheet.pdf");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string check = Shell("qpdf --check " + Quote(file) + "; echo status $?");
    EXPECT_TRUE(Contains(check, "No syntax or stream encoding errors found")) << check;
    EXPECT_TRUE(Contains(check, "status 0")) << check;
    const std::string text = ReadFile(file);
    EXPECT_FALSE(Contains(text, "/Group"));
    EXPECT_FALSE(Contains(text, "/Transparency"));
    EXPECT_EQ(Contains(text, "/Filter /FlateDecode"), file.filename() == "sheet.pdf");
    EXPECT_FALSE(Contains(text, "/SMask"));
    EXPECT_FALSE(Contains(text, "/Image"));
  }
  EXPECT_TRUE(std::regex_search(Shell("pdfinfo " + Quote(dir / "sheet.pdf")), std::regex("Pages: +2\n")));
}

// EPSF-3.0 with the page's box in whole points, rounded outward, and
// exactly; Ghostscript finds the dark ink where the bars are (white paint it
// leaves out) and turns the file into a PDF of the page's size.
TEST(VectorFiles, EpsBoundingBoxes) {
  constexpr double x = 0.33 * 72 / 25.4;  // a module in points
  const struct {
    std::vector<std::string> args;
    double width, height;  // the page, points
    double ink[4];         // the bars' box as Ghostscript measures it; all 0: only within the page
  } cases[] = {
      // 113 modules by 69.24 + 5: the bars from 11 to 106 modules across, top to bottom.
      {{kCode, "--gs1", "--x-dim", "0.33", "--no-text"}, 113 * x, 74.24 * x, {11 * x, 0, 106 * x, 74.24 * x}},
      // Turned a quarter clockwise: the right quiet zone at the bottom.
      {{kCode, "--gs1", "--x-dim", "0.33", "--no-text", "-a", "90"},
       74.24 * x,
       113 * x,
       {0, 7 * x, 74.24 * x, 102 * x}},
      {{kCode}, 157.5, 56.25, {0, 0, 0, 0}},  // the window's 210 x 75 pixels at 96 dpi
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    ScratchDir dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "b.eps"});
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    const std::string eps = ReadFile(dir / "b.eps");
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    std::smatch box, hires;
    ASSERT_TRUE(std::regex_search(eps, box, std::regex("\n%%BoundingBox: 0 0 ([0-9]+) ([0-9]+)\n")));
    ASSERT_TRUE(std::regex_search(eps, hires, std::regex("\n%%HiResBoundingBox: 0 0 ([0-9.]+) ([0-9.]+)\n")));
    EXPECT_EQ(std::stoi(box[1]), static_cast<int>(std::ceil(c.width)));
    EXPECT_EQ(std::stoi(box[2]), static_cast<int>(std::ceil(c.height)));
    EXPECT_NEAR(std::stod(hires[1]), c.width, 1e-6);
    EXPECT_NEAR(std::stod(hires[2]), c.height, 1e-6);
    const std::string measured =
        Shell("(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + Quote(dir / "b.eps") + ") 2>&1 | cat");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(measured, found,
                                  std::regex("%%HiResBoundingBox: ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)")))
        << measured;
    const double ink[4] = {std::stod(found[1]), std::stod(found[2]), std::stod(found[3]), std::stod(found[4])};
    std::printf("[ gs bbox ] %s: ink %.3f %.3f %.3f %.3f in 0 0 %.3f %.3f\n", c.args.back().c_str(), ink[0], ink[1],
                ink[2], ink[3], c.width, c.height);
    // Ghostscript measures on a grid of 72/4000 points.
    constexpr double kGrid = 0.025;
    EXPECT_GE(ink[0], -kGrid);
    EXPECT_GE(ink[1], -kGrid);
    EXPECT_LE(ink[2], c.width + kGrid);
    EXPECT_LE(ink[3], c.height + kGrid);
    if (c.ink[2] > 0) {
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(ink[i], c.ink[i], kGrid) << i;
    }
    Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pdfwrite -o " + Quote(dir / "b.pdf") + " " +
          Quote(dir / "b.eps"));
    std::smatch size;
    const std::string info = Shell("pdfinfo " + Quote(dir / "b.pdf"));
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
    EXPECT_NEAR(std::stod(size[1]), c.width, 0.5);
    EXPECT_NEAR(std::stod(size[2]), c.height, 0.5);
  }
}

// The same codes give the same bytes: one job or eight, now or a second
// later; SVG names nothing after the process's history.
TEST(VectorFiles, SameBytesEveryRun) {
  ScratchDir dir;
  std::string codes;  // 40 codes, every third with an add-on
  for (int i = 0; i < 40; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "4370148%05d%s\n", 11000 + 37 * i, i % 3 == 0 ? "+12" : "");
    codes += line;
  }
  WriteFile(dir / "codes.txt", codes);
  for (const char* format : {"svg", "pdf", "eps"}) {
    SCOPED_TRACE(format);
    const auto batch = [&](const std::string& out, const char* jobs) {
      const ToolRun run =
          RunWith("SOURCE_DATE_EPOCH", nullptr,
                  {"--batch", "codes.txt", "--format", format, "-q", "-j", jobs, "-d", out}, dir.path());
      EXPECT_EQ(run.status, 0) << run.err;
    };
    batch("one", "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    batch("eight", "8");
    const std::vector<std::string> names = Listing(dir / "one");
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(Listing(dir / "eight"), names);
    for (const std::string& name : names)
      EXPECT_EQ(ReadFile(dir / "one" / name), ReadFile(dir / "eight" / name)) << name;
    fs::remove_all(dir / "one");
    fs::remove_all(dir / "eight");
  }
}

// A date only when SOURCE_DATE_EPOCH gives one, and then that date.
TEST(VectorFiles, DateFromSourceDateEpochOnly) {
  const struct {
    const char* epoch;
    const char* pdf;  // what the PDF's information says; nullptr: no date
    const char* eps;
  } cases[] = {
      {nullptr, nullptr, nullptr},
      {"1700000000", "/CreationDate (D:20231114221320Z)", "%%CreationDate: 2023-11-14T22:13:20Z"},
      {"0", "/CreationDate (D:19700101000000Z)", "%%CreationDate: 1970-01-01T00:00:00Z"},
      {"soon", nullptr, nullptr},  // not a number of seconds: no date rather than a wrong one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch ? c.epoch : "unset");
    ScratchDir dir;
    for (const char* name : {"d.pdf", "d.eps"})
      ASSERT_EQ(RunWith("SOURCE_DATE_EPOCH", c.epoch, {kCode, "-o", name}, dir.path()).status, 0);
    const std::string pdf = ReadFile(dir / "d.pdf"), eps = ReadFile(dir / "d.eps");
    EXPECT_EQ(Contains(pdf, "CreationDate"), c.pdf != nullptr);
    EXPECT_EQ(Contains(eps, "CreationDate"), c.eps != nullptr);
    if (c.pdf) {
      EXPECT_TRUE(Contains(pdf, c.pdf));
      EXPECT_TRUE(Contains(Shell("pdfinfo " + Quote(dir / "d.pdf")), "CreationDate:"));
    }
    if (c.eps) { EXPECT_TRUE(Contains(eps, c.eps)); }
  }
}
