// SPDX-License-Identifier: Apache-2.0
// Sheets of labels as a print shop would check them: poppler gives the pages'
// size and count and rasterises them, every label is cut out at the stock's
// place and read by zbarimg, and each symbol's bars are found on the page and
// measured against the stock's geometry. Also the sheet's refusals, and lp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"
#include "labels/SheetStock.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct PdfFacts {
  int pages = 0;
  double width = 0, height = 0;  // points, of the first page
};

PdfFacts ReadPdfInfo(const fs::path& pdf) {
  const std::string info = Shell("pdfinfo " + Quote(pdf));
  PdfFacts f;
  std::smatch m;
  if (std::regex_search(info, m, std::regex("Pages: +([0-9]+)"))) f.pages = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) {
    f.width = std::stod(m[1]);
    f.height = std::stod(m[2]);
  }
  return f;
}

// A grey page as poppler rasterises it.
struct Grey {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  unsigned char At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Grey ReadPgm(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  Grey g;
  std::string magic;
  int maxValue = 0;
  in >> magic >> g.width >> g.height >> maxValue;
  in.get();
  if (magic != "P5" || maxValue != 255) return {};
  g.pixels.resize(static_cast<std::size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  return g;
}

void WritePgm(const fs::path& file, const Grey& g) {
  std::ofstream out(file, std::ios::binary);
  out << "P5\n" << g.width << " " << g.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
}

constexpr int kDpi = 600;
constexpr double kPixelsPerMillimetre = kDpi / 25.4;

// Page (1-based) of a PDF at kDpi.
Grey RasterisePage(const fs::path& pdf, int page) {
  const fs::path base = pdf.string() + "-p" + std::to_string(page);
  Shell("pdftoppm -r " + std::to_string(kDpi) + " -gray -f " + std::to_string(page) + " -l " + std::to_string(page) +
        " -singlefile " + Quote(pdf) + " " + Quote(base));
  return ReadPgm(base.string() + ".pgm");
}

// The rectangle x, y, w, h in millimetres, cut out of the page.
Grey Cut(const Grey& page, double x, double y, double w, double h) {
  Grey g;
  const int x0 = static_cast<int>(std::lround(x * kPixelsPerMillimetre));
  const int y0 = static_cast<int>(std::lround(y * kPixelsPerMillimetre));
  g.width = std::min(page.width - x0, static_cast<int>(std::lround(w * kPixelsPerMillimetre)));
  g.height = std::min(page.height - y0, static_cast<int>(std::lround(h * kPixelsPerMillimetre)));
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) g.pixels.push_back(page.At(x0 + col, y0 + row));
  return g;
}

// zbarimg's reading of a cut-out label: "CODE", or "" for nothing.
std::string Zbar(const fs::path& file) {
  const std::string out = Shell("zbarimg -q " + Quote(file));
  std::smatch m;
  return std::regex_search(out, m, std::regex("EAN-13:([0-9]{13})")) ? std::string(m[1]) : std::string();
}

// Where a label's symbol is: the top of its bars and the left edge of its
// first bar, in millimetres from the label's corner (nullopt: no bars).
struct Found {
  double left = 0, top = 0;
};
std::optional<Found> FindBars(const Grey& label) {
  int top = -1;
  for (int y = 0; y < label.height && top < 0; ++y)
    for (int x = 0; x < label.width; ++x)
      if (label.At(x, y) < 128) {
        top = y;
        break;
      }
  if (top < 0) return std::nullopt;
  // A row a little below the top crosses the bars only (the digits are below them).
  const int row = top + static_cast<int>(2 * kPixelsPerMillimetre);
  for (int x = 0; x < label.width; ++x)
    if (label.At(x, row) < 128) return Found{x / kPixelsPerMillimetre, top / kPixelsPerMillimetre};
  return std::nullopt;
}

// The GS1 symbol at X: 113 modules across (11 quiet, 95, 7 quiet), 77.94 down.
constexpr double kSymbolWidth = 113, kSymbolHeight = 77.94;

struct SheetCheck {
  int labelsRead = 0;
  double worstError = 0;  // mm, between a symbol's place found and the stock's geometry
};

// Cuts every label of every page out and reads it; expected holds the code
// each label should carry in order ("" for an empty label, "?" for a symbol
// no reader takes).
SheetCheck CheckLabels(const fs::path& pdf, const labels::SheetStock& stock, double x,
                       const std::vector<std::string>& expected) {
  SheetCheck check;
  const int perSheet = stock.LabelsPerSheet();
  const int pages = static_cast<int>((expected.size() + perSheet - 1) / perSheet);
  for (int page = 1; page <= pages; ++page) {
    const Grey raster = RasterisePage(pdf, page);
    EXPECT_GT(raster.width, 0) << "page " << page << " was not rasterised";
    if (raster.width == 0) return check;
    for (int i = 0; i < perSheet; ++i) {
      const std::size_t index = static_cast<std::size_t>(page - 1) * perSheet + i;
      if (index >= expected.size()) break;
      SCOPED_TRACE("label " + std::to_string(index));
      const labels::LabelPlace p = labels::PlaceOf(stock, static_cast<long long>(index));
      const Grey label = Cut(raster, p.x, p.y, stock.labelWidth, stock.labelHeight);
      const fs::path file = pdf.string() + "-label" + std::to_string(index) + ".pgm";
      WritePgm(file, label);
      const bool unreadable = expected[index] == "?";
      EXPECT_EQ(Zbar(file), unreadable ? "" : expected[index]);
      const std::optional<Found> found = FindBars(label);
      EXPECT_EQ(found.has_value(), !expected[index].empty());
      if (!found || expected[index].empty() || unreadable) continue;
      ++check.labelsRead;
      // Centred on the label: the first bar after the 11 quiet modules.
      const double left = (stock.labelWidth - kSymbolWidth * x) / 2 + 11 * x;
      const double top = (stock.labelHeight - kSymbolHeight * x) / 2;
      check.worstError = std::max({check.worstError, std::fabs(found->left - left), std::fabs(found->top - top)});
    }
  }
  return check;
}

std::vector<std::string> Repeated(const std::vector<std::string>& codes, int copies, int skip, int total) {
  std::vector<std::string> labels(static_cast<std::size_t>(skip), "");
  for (const std::string& c : codes)
    for (int i = 0; i < copies; ++i) labels.push_back(c);
  labels.resize(static_cast<std::size_t>(total), "");
  return labels;
}

const std::vector<std::string> kCodes = {"4370148114997", "4820000000000", "5901234123457", "0000000000000",
                                         "9780201379624", "4006381333931", "8710398518224", "7622210449283",
                                         "3017620422003", "5000159407236"};

std::string Lines(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& c : codes) text += c + "\n";
  return text;
}

TEST(Sheet, StocksAsPrintedEveryLabelReadInOrderAtItsPlace) {
  struct Case {
    const char* stock;
    int copies, skip;
    double x;  // the X the stock's labels take
    int pages;
    double width, height;  // the page in points
  } const cases[] = {
      {"L7160", 2, 3, 0.488, 2, 595.276, 841.89},   // 3 + 20 labels: onto a second sheet
      {"5160", 1, 0, 0.325, 1, 612, 792},           // US Letter
      {"L7651", 3, 64, 0.272, 1, 595.276, 841.89},  // the small labels; 64 used: one left, then the next sheet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    ScratchDir dir;
    WriteFile(dir.path() / "codes.txt", Lines(kCodes));
    const ToolRun run = RunTool({"--sheet", c.stock, "--batch", "codes.txt", "-o", "sheet.pdf", "--copies",
                                 std::to_string(c.copies), "--start-label", std::to_string(c.skip)},
                                dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    char x[16];
    std::snprintf(x, sizeof x, "X = %.3f mm", c.x);
    EXPECT_TRUE(Contains(run.err, x)) << run.err;
    const labels::SheetStock stock = labels::ParseSheet(c.stock);
    const int labels = c.skip + c.copies * static_cast<int>(kCodes.size());
    const int pages = (labels + stock.LabelsPerSheet() - 1) / stock.LabelsPerSheet();
    const PdfFacts info = ReadPdfInfo(dir.path() / "sheet.pdf");
    EXPECT_EQ(info.pages, pages);
    EXPECT_NEAR(info.width, c.width, 0.01);
    EXPECT_NEAR(info.height, c.height, 0.01);
    const SheetCheck check = CheckLabels(dir.path() / "sheet.pdf", stock, c.x,
                                         Repeated(kCodes, c.copies, c.skip, pages * stock.LabelsPerSheet()));
    EXPECT_EQ(check.labelsRead, c.copies * static_cast<int>(kCodes.size()));
    EXPECT_LT(check.worstError, 0.1);
    std::printf("[ measured ] %s: %d labels found within %.3f mm of the stock's geometry\n", c.stock, check.labelsRead,
                check.worstError);
  }
}

TEST(Sheet, ABadCodeLeavesItsLabelsEmptyAndTheSheetGoesOn) {
  ScratchDir dir;
  WriteFile(dir.path() / "codes.txt",
            "4370148114997\n12345\n43701481149x7\n4370148114998\n5901234123457\nupca:036000291452\n");
  const ToolRun run =
      RunTool({"--sheet", "L7160", "--batch", "codes.txt", "-o", "sheet.pdf", "--copies", "2"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;  // a code gave no symbol
  EXPECT_TRUE(Contains(run.err, "line 2: '12345': wrong length")) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 3: '43701481149x7': 'x' is not a valid integer value")) << run.err;
  EXPECT_TRUE(Contains(run.err, "its labels stay empty")) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 4: '4370148114998': check digit 8 is wrong: expected 7")) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 6: 'upca:036000291452': type UPC-A: labels and the report take EAN-13"))
      << run.err;
  EXPECT_TRUE(Contains(run.err, "6 labels on 1 page")) << run.err;
  // The wrong check digit is drawn as given, and no reader takes it.
  const std::vector<std::string> expected = {"4370148114997", "4370148114997", "", "", "", "", "?", "?",
                                             "5901234123457", "5901234123457", "", ""};
  const SheetCheck check = CheckLabels(dir.path() / "sheet.pdf", labels::ParseSheet("L7160"), 0.488, expected);
  EXPECT_EQ(check.labelsRead, 4);
}

TEST(Sheet, TheCustomFormOnItsOwnPage) {
  ScratchDir dir;
  // Two by two labels of 50 x 30 mm on a page of 120 x 80 mm.
  const std::string form = "50x30:2x2:8,7:6,4:120x80";
  const ToolRun run = RunTool({"--sheet", form, "4370148114997", "--copies", "3", "-o", "custom.pdf"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const PdfFacts info = ReadPdfInfo(dir.path() / "custom.pdf");
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, 120 * 72 / 25.4, 0.01);
  EXPECT_NEAR(info.height, 80 * 72 / 25.4, 0.01);
  // 30 mm high: 30 / 77.94 modules is 0.384 mm.
  const SheetCheck check = CheckLabels(dir.path() / "custom.pdf", labels::ParseSheet(form), 0.384,
                                       {"4370148114997", "4370148114997", "4370148114997", ""});
  EXPECT_EQ(check.labelsRead, 3);
  EXPECT_LT(check.worstError, 0.1);
}

// A batch with no code is still a sheet: one blank page of the stock, a
// PDF every reader opens, not a document without pages.
TEST(Sheet, AnEmptyBatchIsOneBlankPage) {
  ScratchDir dir;
  WriteFile(dir.path() / "codes.txt", "# nothing to print yet\n");
  const ToolRun run = RunTool({"--sheet", "L7160", "--batch", "codes.txt", "-o", "sheet.pdf"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "0 labels on 1 page of L7160")) << run.err;
  const PdfFacts info = ReadPdfInfo(dir.path() / "sheet.pdf");
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, 595.276, 0.01);
  EXPECT_NEAR(info.height, 841.89, 0.01);
  const Grey page = RasterisePage(dir.path() / "sheet.pdf", 1);
  ASSERT_EQ(page.width, static_cast<int>(std::lround(210 * kPixelsPerMillimetre)));
  EXPECT_EQ(*std::min_element(page.pixels.begin(), page.pixels.end()), 255);  // nothing drawn
}

TEST(Sheet, RefusalsLeaveNoFile) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } const cases[] = {
      {{"--sheet", "5167", "4370148114997"}, 1, "does not fit a label of 44.45 x 12.7 mm"},
      {{"--sheet", "L7651", "--x-dim", "0.33", "4370148114997"}, 1, "more than a label of 38.1 x 21.2 mm"},
      {{"--sheet", "L7651", "--dpi", "300", "4370148114997"}, 1, "in whole pixels at the --dpi given"},
      {{"--sheet", "L7160", "--batch", "missing.txt"}, 1, "cannot read missing.txt"},
      {{"--sheet", "L7160", "-o", "sheet.png", "4370148114997"}, 2, "--sheet writes PDF"},
      {{"--sheet", "50x30:8x1:0,0:0,0", "4370148114997"}, 2, "past the page's 210 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    EXPECT_TRUE(Listing(dir.path()).empty());  // no sheet, no temporary file
  }
}

TEST(Sheet, AFailedRunKeepsTheFileThatWasThere) {
  ScratchDir dir;
  WriteFile(dir.path() / "sheet.pdf", "the old sheet");
  const ToolRun run = RunTool({"--sheet", "L7160", "--batch", "missing.txt", "-o", "sheet.pdf"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(dir.path() / "sheet.pdf"), "the old sheet");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"sheet.pdf"});
}

TEST(Sheet, ToStandardOutput) {
  ScratchDir dir;
  const ToolRun run = RunTool({"--sheet", "L7160", "-o", "-", "4370148114997"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(Contains(run.out, "%%EOF"));
}

// The tool writing a sheet from a pipe that stays open, stopped by a signal
// meanwhile: it says so and ends by that signal, and leaves no file at all.
TEST(Sheet, AnInterruptedSheetLeavesNothingBehind) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDir dir, io;
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(input[0], 0);
      ::close(input[1]);
      const int err = ::open((io.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, 2);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
      ::execl(QUILLORIN_CLI_PATH, "quillorin-cli", "--sheet", "L7160", "--batch", "-", "-o", "sheet.pdf",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    const std::string codes = Lines(kCodes);
    ASSERT_EQ(::write(input[1], codes.data(), codes.size()), static_cast<ssize_t>(codes.size()));
    ::usleep(500000);  // drawn by then, and waiting for more
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(input[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    const std::string err = ReadFile(io.path() / "err");
    EXPECT_TRUE(Contains(err, "interrupted by SIG")) << err;
    EXPECT_TRUE(Contains(err, "10 labels drawn; sheet.pdf not written")) << err;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
}

// With the PATH emptied for one run of the tool.
ToolRun RunWithPath(const std::string& path, const std::vector<std::string>& args, const fs::path& dir) {
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  ::setenv("PATH", path.c_str(), 1);
  ToolRun run = RunTool(args, dir);
  ::setenv("PATH", saved.c_str(), 1);
  return run;
}

TEST(Print, WithoutLpOrWithoutAQueueTheRunFails) {
  {
    ScratchDir dir;
    fs::create_directory(dir.path() / "empty-bin");
    const ToolRun run =
        RunWithPath((dir.path() / "empty-bin").string(), {"--sheet", "L7160", "--print", "4370148114997"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "cannot start the print command lp: No such file or directory")) << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / "labels.pdf"));  // written all the same, to print by hand
  }
  {
    // The real lp, against a scheduler that is not there: it refuses, and says why.
    ScratchDir dir;
    ::setenv("CUPS_SERVER", (dir.path() / "no-such-socket").c_str(), 1);
    const ToolRun run = RunTool({"--print=nowhere", "4370148114997"}, dir.path());
    ::unsetenv("CUPS_SERVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "the print command lp refused the job")) << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / "4370148114997.bmp"));
  }
}

}  // namespace
