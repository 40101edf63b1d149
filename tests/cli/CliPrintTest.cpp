// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's print-ready output as a print shop would check it: real
// decoders (zxing-cpp and zbarimg) read the files back, rasterisers (rsvg,
// poppler, ghostscript) turn vector files into pixels, and the geometry is
// measured against the symbol's description.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"
#include "platform/Bitmap.h"
#include "reader/DecodeWithAddOn.h"

namespace {

namespace fs = std::filesystem;

const std::string kGood = "4370148114997";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// zbarimg's reading of a picture file as "CODE" or "CODE+ADDON" ("" for nothing).
std::string Zbar(const fs::path& file) {
  const std::string out = Shell("zbarimg -q -Sean2.enable -Sean5.enable " + Quote(file));
  std::smatch m;
  std::string code, addOn;
  if (std::regex_search(out, m, std::regex("EAN-13:([0-9]{13})"))) code = m[1];
  if (std::regex_search(out, m, std::regex("EAN-[25]:([0-9]+)"))) addOn = m[1];
  return code.empty() ? "" : addOn.empty() ? code : code + "+" + addOn;
}

std::string Zxing(const fs::path& png) { return DecodeEan13WithAddOn(*ReadPng(png)); }

std::string Args(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& a : args) joined += " " + a;
  return joined;
}

}  // namespace

// Every module width from 1 to 6, upright and a quarter turn, with and
// without quiet zones, with no add-on and with each length: what each decoder
// reads back from the PNG the tool wrote. The table is printed for the record.
TEST(QuillorinCliPrint, DecodersReadEveryModuleWidthAngleQuietZoneAndAddOn) {
  ScratchDir dir;
  std::ostringstream table;
  table << "module angle quiet add-on | zxing zbar\n";
  for (int module = 1; module <= 6; ++module)
    for (const char* angle : {"0", "90"})
      for (bool quiet : {false, true})
        for (const std::string addOn : {"", "12", "52495"}) {
          const std::string code = addOn.empty() ? kGood : kGood + "+" + addOn;
          std::vector<std::string> args = {code, "--module", std::to_string(module), "-a", angle, "-o", "p.png"};
          if (quiet) args.push_back("--quiet-zones");
          SCOPED_TRACE(Args(args));
          const ToolRun run = RunTool(args, dir.path());
          ASSERT_EQ(run.status, 0) << run.err;
          const std::string zxing = Zxing(dir / "p.png"), zbar = Zbar(dir / "p.png");
          table << module << " " << angle << " " << (quiet ? "yes" : "no") << " " << (addOn.empty() ? "-" : addOn)
                << " | " << (zxing == code ? "read" : "'" + zxing + "'") << " "
                << (zbar == code ? "read" : "'" + zbar + "'") << "\n";
          // One pixel per module is below what a scanner resolves: the main
          // symbol must still read; from two pixels on, everything.
          if (module >= 2 || addOn.empty()) {
            EXPECT_EQ(zxing, code);
            EXPECT_EQ(zbar, code);
          }
        }
  std::printf("%s", table.str().c_str());
}

// SVG, PDF and EPS, upright and turned, with each add-on: rasterised by
// rsvg, poppler and ghostscript, then read by both decoders; --verify agrees.
TEST(QuillorinCliPrint, VectorFilesReadBackAfterRasterising) {
  ScratchDir dir;
  std::ostringstream table;
  table << "format angle add-on | zxing zbar\n";
  for (const char* ext : {"svg", "pdf", "eps"})
    for (const char* angle : {"0", "90", "7"})
      for (const std::string addOn : {"", "12", "52495"}) {
        const std::string code = addOn.empty() ? kGood : kGood + "+" + addOn;
        const std::string name = std::string("v.") + ext;
        const std::vector<std::string> args = {code, "--gs1", "--x-dim", "0.33", "-a", angle, "--verify", "-o", name};
        SCOPED_TRACE(Args(args));
        const ToolRun run = RunTool(args, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const fs::path png = Rasterise(dir / name, 300);
        const std::string zxing = Zxing(png), zbar = Zbar(png);
        table << ext << " " << angle << " " << (addOn.empty() ? "-" : addOn) << " | "
              << (zxing == code ? "read" : "'" + zxing + "'") << " " << (zbar == code ? "read" : "'" + zbar + "'")
              << "\n";
        EXPECT_EQ(zxing, code);
        // --gs1 fills the corners a free turn uncovers with the background:
        // nothing dark borders the quiet zones, and zbar finds the add-on too.
        EXPECT_EQ(zbar, code);
        fs::remove(png);
      }
  std::printf("%s", table.str().c_str());
}

// The SVG's page is the symbol's size in points, and every edge of its bars
// lies on a module boundary (to cairo's 1/256 point).
TEST(QuillorinCliPrint, SvgGeometryIsTheDescriptions) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({kGood, "--gs1", "--x-dim", "0.33", "-o", "g.svg"}, dir.path()).status, 0);
  const std::string svg = ReadFile(dir / "g.svg");
  const double m = 0.33 * 72 / 25.4;  // a module in points
  std::smatch size;
  ASSERT_TRUE(std::regex_search(svg, size, std::regex("width=\"([0-9.]+)pt\" height=\"([0-9.]+)pt\"")));
  EXPECT_NEAR(std::stod(size[1]) / 72 * 25.4, 113 * 0.33, 1e-4);  // 11 + 95 + 7 modules
  // The bars: the black path's rectangles.
  std::smatch path;
  ASSERT_TRUE(std::regex_search(svg, path, std::regex("fill:rgb\\(0%,0%,0%\\);fill-opacity:1;\" d=\"([^\"]+)\"")));
  const std::string d = path[1];
  std::vector<double> xs;
  const std::regex point("[ML] ([-0-9.]+) ([-0-9.]+)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), point); it != std::sregex_iterator(); ++it)
    xs.push_back(std::stod((*it)[1]));
  ASSERT_FALSE(xs.empty());
  double lowest = xs.front(), highest = xs.front();
  for (double x : xs) {
    EXPECT_NEAR(x / m, std::round(x / m), 1.0 / 256 / m) << x;
    lowest = std::min(lowest, x), highest = std::max(highest, x);
  }
  EXPECT_NEAR(lowest / m, 11, 1e-2);    // the left quiet zone
  EXPECT_NEAR(highest / m, 106, 1e-2);  // 7 modules of the right one follow
}

// The PDF's page is the symbol's physical size; drawn at 1200 dpi with X =
// 1/80 inch, a module is exactly 15 pixels and the bars' edges fall on them.
TEST(QuillorinCliPrint, PdfGeometryIsTheDescriptions) {
  ScratchDir dir;
  const double x = 25.4 / 80;
  ASSERT_EQ(RunTool({kGood, "--gs1", "--no-text", "--x-dim", std::to_string(x), "-o", "g.pdf"}, dir.path()).status, 0);
  std::smatch size;
  const std::string info = Shell("pdfinfo " + Quote(dir / "g.pdf"));
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
  EXPECT_NEAR(std::stod(size[1]), 113 * 72.0 / 80, 1e-2);          // 113 modules of 0.9 pt
  EXPECT_NEAR(std::stod(size[2]), (69.24 + 5) * 72.0 / 80, 1e-2);  // the guards' end
  const fs::path png = Rasterise(dir / "g.pdf", 1200);
  const auto picture = ReadPng(png);
  ASSERT_EQ(picture->Width(), 113 * 15);
  // A row through the bars, as a string of '#' (darker than mid grey) and '.'.
  std::string row;
  for (int c = 0; c < picture->Width(); ++c) row += GetGValue(picture->Pixel(c, 100)) < 128 ? '#' : '.';
  EXPECT_EQ(row.find('#'), 11u * 15);              // the left quiet zone: 11 modules
  EXPECT_EQ(row.rfind('#'), (11u + 95) * 15 - 1);  // then 7 after the last bar
  // Every change between light and dark lies on a module boundary.
  for (std::size_t c = 1; c < row.size(); ++c)
    if (row[c] != row[c - 1]) { EXPECT_EQ(c % 15, 0u) << c; }
  EXPECT_EQ(row.substr(11 * 15, 3 * 15), std::string(15, '#') + std::string(15, '.') + std::string(15, '#'));
}

// --gs1 with no size of its own draws at the nominal X: exactly in vector
// files, the nearest whole pixels at --dpi in pictures, with a note.
TEST(QuillorinCliPrint, Gs1DrawsAtTheNominalXUnlessToldOtherwise) {
  const struct {
    std::vector<std::string> args;
    int width;         // the PNG's, pixels
    const char* note;  // "" for none
  } cases[] = {
      {{"-t", "upca", "03600029145", "--gs1", "--dpi", "300"},
       (9 + 95 + 9) * 4,
       "note: --gs1: the nominal X of 0.330 mm is 3.90 pixels at 300 dpi: drawn at 4 pixels per module, X = 0.339 mm "
       "(103%)"},
      {{kGood, "--gs1"}, 113, "drawn at 1 pixel per module, X = 0.265 mm (80%)"},
      {{kGood, "--gs1", "--dpi", "600"}, 113 * 8, "drawn at 8 pixels per module, X = 0.339 mm (103%)"},
      {{kGood, "--gs1", "--module", "2"}, 113 * 2, ""},     // a module of its own
      {{kGood, "--gs1", "--dpi", "76.96969697"}, 113, ""},  // 0.330 mm is one pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "g.png"});
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadPng(dir / "g.png")->Width(), c.width);
    if (*c.note) {
      EXPECT_TRUE(Contains(run.err, c.note)) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
  ScratchDir dir;
  ASSERT_EQ(RunTool({kGood, "--gs1", "--dpi", "300", "-o", "g.pdf"}, dir.path()).status, 0);
  std::smatch size;
  const std::string info = Shell("pdfinfo " + Quote(dir / "g.pdf"));
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
  EXPECT_NEAR(std::stod(size[1]) * 25.4 / 72, 113 * 0.330, 0.01);  // exactly 100% in a vector file
}

// An X outside 80% to 200% is drawn as asked, with a warning: --gs1 promised a GS1 symbol.
TEST(QuillorinCliPrint, Gs1WarnsOfAnXOutsideItsRange) {
  const struct {
    std::vector<std::string> args;
    const char* warning;  // "" for none
  } cases[] = {
      {{"--gs1", "--x-dim", "0.1", "-o", "t.pdf"},
       "quillorin-cli: warning: X = 0.100 mm is 30% of nominal, outside the 80% to 200% (0.264 to 0.660 mm) GS1 "
       "allows for retail symbols\n"},
      {{"--gs1", "--x-dim", "0.661", "-o", "t.pdf"}, "warning: X = 0.661 mm is 200.3% of nominal"},
      {{"--gs1", "--module", "1", "--dpi", "300", "-o", "t.png"}, "warning: X = 0.085 mm is 26% of nominal"},
      {{"--gs1", "--x-dim", "0.264", "-o", "t.pdf"}, ""},
      {{"--gs1", "--x-dim", "0.66", "-o", "t.pdf"}, ""},
      {{"--x-dim", "0.1", "-o", "t.pdf"}, ""},  // no GS1 symbol asked for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    std::vector<std::string> args = c.args;
    args.push_back(kGood);
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Contains(run.err, "warning:"), *c.warning != '\0') << run.err;
    if (*c.warning) { EXPECT_TRUE(Contains(run.err, c.warning)) << run.err; }
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{args[args.size() - 2]});
  }
}

// A free turn of a --gs1 symbol leaves the corners the background's colour,
// not the window's black against the quiet zones: zbar then reads the add-on.
TEST(QuillorinCliPrint, Gs1FillsTheCornersOfAFreeTurnWithTheBackground) {
  const struct {
    std::vector<std::string> options;
    TColor corner;
  } cases[] = {
      {{"--gs1"}, clWhite},
      {{"--gs1", "--background", "#FFFFCC"}, RGB(255, 255, 204)},
      {{"--gs1", "--fill-color", "black"}, clBlack},  // as asked
      {{"--quiet-zones"}, clBlack},                   // not GS1: the window's default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.options));
    ScratchDir dir;
    std::vector<std::string> args = {kGood + "+12", "-a", "7", "--module", "3", "-o", "t.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    const auto picture = ReadPng(dir / "t.png");
    EXPECT_EQ(picture->Pixel(0, 0), c.corner);
    EXPECT_EQ(picture->Pixel(picture->Width() - 1, picture->Height() - 1), c.corner);
    if (c.corner != clBlack) { EXPECT_EQ(Zbar(dir / "t.png"), kGood + "+12"); }
  }
}

// Twelve digits in, thirteen out; a wrong thirteenth named with the right one.
TEST(QuillorinCliPrint, CheckDigitTable) {
  const struct {
    std::string code;
    int status;
    std::string file, message;
  } cases[] = {
      {"437014811499", 0, "4370148114997.bmp", ""},
      {"482000000000", 0, "4820000000000.bmp", ""},
      {"000000000000", 0, "0000000000000.bmp", ""},
      {"978020137962", 0, "9780201379624.bmp", ""},
      {"437014811499+12", 0, "4370148114997+12.bmp", ""},
      {"4370148114998", 3, "4370148114998.bmp", "check digit 8 is wrong: expected 7"},
      {"4820000000001", 3, "4820000000001.bmp", "check digit 1 is wrong: expected 0"},
      {"9780201379620+52495", 3, "9780201379620+52495.bmp", "check digit 0 is wrong: expected 4"},
      {"4370148114997+123", 1, "", "add-on '123': an add-on has 2 or 5 digits"},
      {"4370148114997+1x", 1, "", "add-on '1x': an add-on has 2 or 5 digits"},
      {"43701481149x", 1, "", "wrong length: 12 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScratchDir dir;
    const ToolRun run = RunTool({c.code}, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(Listing(dir.path()), c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file});
    if (c.message.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
  }
}

// --background none: the PNG's background is transparent and its bars opaque;
// the SVG and PDF paint no background either.
TEST(QuillorinCliPrint, TransparencyReadsBack) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({kGood, "--background", "none", "--module", "3", "-o", "t.png"}, dir.path()).status, 0);
  std::vector<std::uint8_t> alpha;
  const auto picture = ReadPng(dir / "t.png", &alpha);
  const int w = picture->Width();
  EXPECT_EQ(alpha[0], 0);            // a corner
  const int bar = (15 * 3 + 1) / 2;  // the first guard's first column at module 3
  EXPECT_EQ(alpha[static_cast<std::size_t>(30) * w + bar], 255);
  EXPECT_EQ(picture->Pixel(bar, 30), clBlack);
  EXPECT_EQ(Zxing(dir / "t.png"), kGood);
  for (const char* name : {"t.svg", "t.pdf"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(RunTool({kGood, "--background", "none", "-o", name}, dir.path()).status, 0);
    const fs::path png = dir / (std::string(name) + ".png");
    if (std::string(name) == "t.svg")
      Shell("rsvg-convert " + Quote(dir / name) + " -o " + Quote(png));
    else
      Shell("pdftocairo -png -transp -singlefile " + Quote(dir / name) + " " + Quote(dir / name));
    std::vector<std::uint8_t> a;
    ReadPng(png, &a);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a[0], 0);
  }
  const ToolRun bmp = RunTool({kGood, "--background", "none"}, dir.path());
  EXPECT_EQ(bmp.status, 2);
  EXPECT_TRUE(Contains(bmp.err, "--background none needs a format with transparency")) << bmp.err;
}

// The resolution goes into the files; --x-dim takes the nearest whole pixel
// count and says so; the module scales the picture.
TEST(QuillorinCliPrint, ResolutionModuleAndXDimension) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({kGood, "--dpi", "300", "-o", "r.bmp"}, dir.path()).status, 0);
  const std::string bmp = ReadFile(dir / "r.bmp");
  const auto le32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(bmp[at])) | std::uint32_t(std::uint8_t(bmp[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bmp[at + 2])) << 16 | std::uint32_t(std::uint8_t(bmp[at + 3])) << 24;
  };
  EXPECT_EQ(le32(38), 11811u);  // round(300 / 0.0254)
  EXPECT_EQ(le32(42), 11811u);
  EXPECT_EQ(le32(18), 210u);  // the module stays 2: the window's picture, at another resolution

  const ToolRun note = RunTool({kGood, "--dpi", "300", "--x-dim", "0.33", "-o", "x.png"}, dir.path());
  EXPECT_EQ(note.status, 0);
  EXPECT_EQ(note.err,
            "quillorin-cli: note: --x-dim 0.330 mm is 3.90 pixels at 300 dpi: drawn at 4 pixels per module, X = "
            "0.339 mm (103%)\n");
  const std::string png = ReadFile(dir / "x.png");
  const auto at = png.find("pHYs");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(png.substr(at + 4, 9), std::string("\0\0\x2e\x23\0\0\x2e\x23\x01", 9));  // 11811 per metre
  EXPECT_EQ(ReadPng(dir / "x.png")->Width(), 15 * 2 + 95 * 4 + 5 * 2);

  const ToolRun exact = RunTool({kGood, "--dpi", "300", "--x-dim", "0.3387", "-o", "x.svg"}, dir.path());
  EXPECT_EQ(exact.err, "");  // vector output takes X exactly
  for (int n : {1, 3, 4, 6}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(RunTool({kGood, "--module", std::to_string(n), "-o", "m.png"}, dir.path()).status, 0);
    const auto m = ReadPng(dir / "m.png");
    // Every position p in modules lands on pixel floor(p * n + 0.5): the
    // right edge at 105 modules, the first bar at 7.5.
    EXPECT_EQ(m->Width(), static_cast<int>(std::floor(105.0 * n + 0.5)));
    const int first = static_cast<int>(std::floor(7.5 * n + 0.5));
    EXPECT_EQ(m->Pixel(first, 20), clBlack);
    EXPECT_EQ(m->Pixel(first - 1, 20), clWhite);
    EXPECT_EQ(m->Pixel(first + n - 1, 20), clBlack);
    EXPECT_EQ(m->Pixel(first + n, 20), clWhite);
    EXPECT_EQ(m->Height(), static_cast<int>(std::floor(37.5 * n + 0.5)));
  }
}

// Command lines that cannot be run, each with its message.
TEST(QuillorinCliPrint, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{kGood, "-o", "x.jpg"}, "-o x.jpg: '.jpg' is not a format this tool writes (use bmp, png, svg, pdf or eps"},
      {{kGood, "-o", "x.svgz"}, "is not a format this tool writes"},
      {{kGood, "--format", "tiff"}, "--format: 'tiff' is not a format (use bmp, png, svg, pdf or eps)"},
      {{kGood, "--module", "0"}, "--module: 0 is out of range 1..64"},
      {{kGood, "--module", "2", "--x-dim", "0.33"}, "give either --module or --x-dim, not both"},
      {{kGood, "--dpi", "0"}, "--dpi: 0 is out of range"},
      {{kGood, "--dpi", "-300"}, "--dpi: '-300' is not a number"},
      {{kGood, "--x-dim", "1e3"}, "--x-dim: '1e3' is not a number"},
      {{kGood, "--height", "nan"}, "--height: 'nan' is not a number"},
      {{kGood, "--gs1", "-s", "12"}, "--gs1 sets the digits' size itself"},
      {{kGood, "--background", "none", "-o", "x.eps"}, "--background none needs a format with transparency"},
      {{kGood, "--background", "grey"}, "--background: 'grey' is not a colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{});
  }
}

// Without OCR-B, --gs1 says which package to install instead of drawing in
// whatever family fontconfig offers.
TEST(QuillorinCliPrint, Gs1WithoutOcrBNamesThePackage) {
  ScratchDir dir;
  WriteFile(dir / "fonts.conf",
            "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/liberation2</dir>"
            "<cachedir>" +
                (dir / "cache").string() + "</cachedir></fontconfig>");
  const char* previous = std::getenv("FONTCONFIG_FILE");
  const std::string kept = previous ? previous : "";
  ::setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
  const ToolRun run = RunTool({kGood, "--gs1", "-o", "g.png"}, dir.path());
  if (previous)
    ::setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  else
    ::unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "\"OCR B\", which is not installed (Debian package fonts-ocr-b)")) << run.err;
  EXPECT_FALSE(fs::exists(dir / "g.png"));
}

// A batch writes every format, add-ons included, and names each file fully.
TEST(QuillorinCliPrint, BatchWritesVectorFilesWithAddOns) {
  ScratchDir dir;
  WriteFile(dir / "codes.txt", "437014811499+12\n4820000000000+52495\n4370148114997\n");
  const ToolRun run =
      RunTool({"--batch", "codes.txt", "--format", "pdf", "--gs1", "--verify", "-d", "out"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Listing(dir / "out"),
            (std::vector<std::string>{"4370148114997+12.pdf", "4370148114997.pdf", "4820000000000+52495.pdf"}));
  EXPECT_TRUE(Contains(run.err, "3 done, 0 failed, 0 with a wrong check digit, 0 did not scan")) << run.err;
  EXPECT_EQ(Zxing(Rasterise(dir / "out/4820000000000+52495.pdf", 300)), "4820000000000+52495");
}
