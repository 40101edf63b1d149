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
#include "SvgPicture.h"
#include "ToolRunner.h"
#include "platform/Bitmap.h"
#include "platform/FontRaster.h"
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
        if (std::string(angle) != "7") {  // zbar reads add-ons only along rows and columns
          EXPECT_EQ(zbar, code);
        } else {
          EXPECT_EQ(zbar, kGood);
        }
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

// An add-on's digits and bars in an SVG at X = 0.33 mm, as the GS1 layout
// puts them: the add-on starts 9 modules after the main symbol (at 11 + 95
// + 9 = 115), each digit centred 3.5 modules into its 7 after the 4-module
// start guard and the 2 between digits (115 + 4 + 9 i + 3.5), its baseline
// 0.8 em (em 9 modules) below the top; the bars from half a module below
// that baseline (7.7) to the guards' end (69.24 + 5). The main digits are
// centred under their 7 modules (11 + 3 + 7 i + 3.5 and 11 + 50 + 7 i + 3.5,
// the leading one at 11 - 4): the same glyph drawn at two places is as far
// apart as their centres, whatever the font's advance.
TEST(QuillorinCliPrint, AddOnDigitsAndBarsStandWhereTheLayoutPutsThem) {
  const double m = 0.33 * 72 / 25.4;  // a module in points
  std::vector<double> mainCentres = {7};
  for (int i = 0; i < 6; ++i) mainCentres.push_back(11 + 3 + 7 * i + 3.5);
  for (int i = 0; i < 6; ++i) mainCentres.push_back(11 + 50 + 7 * i + 3.5);
  ScratchDir dir;
  for (const std::string addOn : {"12", "52495"}) {
    SCOPED_TRACE(addOn);
    ASSERT_EQ(RunTool({kGood + "+" + addOn, "--gs1", "--x-dim", "0.33", "-o", "a.svg"}, dir.path()).status, 0);
    const SvgPicture svg = ReadSvg(dir / "a.svg");
    ASSERT_EQ(svg.glyphs.size(), 13 + addOn.size());
    int compared = 0;
    for (std::size_t i = 0; i < addOn.size(); ++i) {
      const SvgGlyph& g = svg.glyphs[13 + i];
      EXPECT_NEAR(g.y, 0.8 * 9 * m, 0.01);
      for (std::size_t k = 0; k < 13; ++k)
        if (svg.glyphs[k].glyph == g.glyph) {
          const double centre = 115 + 4 + 9.0 * static_cast<double>(i) + 3.5;
          EXPECT_NEAR((g.x - svg.glyphs[k].x) / m, centre - mainCentres[k], 0.01) << "digit " << i;
          ++compared;
          break;
        }
    }
    EXPECT_GE(compared, 1) << "no add-on digit is also a digit of the main symbol";
    int bars = 0;
    for (const SvgShape& shape : svg.shapes)
      if (shape.fill == kSvgBlack)
        for (const auto& polygon : shape.polygons) {
          const SvgBounds b = BoundsOf(polygon);
          if (b.left < 115 * m - 0.01) continue;  // the main symbol's
          ++bars;
          EXPECT_NEAR(b.top / m, 0.8 * 9 + 0.5, 0.01) << "bar at " << b.left / m;
          EXPECT_NEAR(b.bottom / m, 69.24 + 5, 0.01) << "bar at " << b.left / m;
        }
    EXPECT_EQ(bars, addOn.size() == 2 ? 7 : 16);  // the guard's 2, each digit's 2, each separator's 1
  }
}

// The window's layout in an SVG: its three groups of digits start at 2, 15
// and 60.5 modules (the first 5.5 modules before the bars at 7.5, the others
// 7.5 and 53 after), each glyph's top at the bars' end (1.5 + 27.5 modules),
// so its baseline the face's ascent lower; the em is 10 pt, a module 1.5 pt.
// Each group stands on a cell of the background, and with --background none
// nothing at all is painted white.
TEST(QuillorinCliPrint, WindowLayoutDigitsInSvgSitBelowTheBarsOnTheirCells) {
  constexpr double m = 1.5;
  const double baseline = 29 * m + FindFontFace("Arial").ascent * 10;
  ScratchDir dir;
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "--background none" : "white");
    std::vector<std::string> args = {kGood, "-o", "w.svg"};
    if (transparent) args.insert(args.end(), {"--background", "none"});
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    const SvgPicture svg = ReadSvg(dir / "w.svg");
    ASSERT_EQ(svg.glyphs.size(), 13u);  // "4", "3 7 0 1 4 8", "1 1 4 9 9 7"
    for (const SvgGlyph& g : svg.glyphs) EXPECT_NEAR(g.y, baseline, 0.01) << g.glyph << " at x " << g.x;
    EXPECT_NEAR(svg.glyphs[0].x, 2 * m, 0.01);
    EXPECT_NEAR(svg.glyphs[1].x, 15 * m, 0.01);
    EXPECT_NEAR(svg.glyphs[7].x, 60.5 * m, 0.01);
    std::vector<SvgBounds> white;
    for (const SvgShape& shape : svg.shapes)
      if (shape.fill == kSvgWhite)
        for (const auto& polygon : shape.polygons) white.push_back(BoundsOf(polygon));
    if (transparent) {
      EXPECT_EQ(white.size(), 0u);
      continue;
    }
    ASSERT_EQ(white.size(), 4u);  // the background, then each group's cell
    EXPECT_NEAR(white[0].right, 105 * m, 0.01);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(white[i].top, 29 * m, 0.01);
    EXPECT_NEAR(white[1].left, 2 * m, 0.01);
    EXPECT_NEAR(white[2].left, 15 * m, 0.01);
    EXPECT_NEAR(white[3].left, 60.5 * m, 0.01);
  }
}

// Turned vector pictures, negative and beyond a whole turn included: the
// window's picture is 105 x 37.5 modules of 1.5 pt (w = 157.5, h = 56.25).
// A quarter turn's page is w x h or h x w; a free turn's fits the turned
// rectangle, w cos a + h sin a across and w sin a + h cos a down (164.52 x
// 127.46 at 30 degrees either way). The background's corners all touch the
// page's edges; its first corner (the picture's top left) says which way it
// turned: clockwise by 30 degrees it lies h sin 30 = 28.125 along the top,
// the other way w sin 30 = 78.75 down the left edge.
TEST(QuillorinCliPrint, TurnedSvgPagesHoldTheWholePicture) {
  constexpr double w = 157.5, h = 56.25;
  const double c = std::sqrt(3.0) / 2;
  const struct {
    const char* angle;
    double width, height;  // the page
    double cornerX, cornerY;
  } cases[] = {
      {"0", w, h, 0, 0},
      {"90", h, w, h, 0},
      {"180", w, h, w, h},
      {"270", h, w, 0, w},
      {"-90", h, w, 0, w},
      {"-180", w, h, w, h},
      {"-270", h, w, h, 0},
      {"450", h, w, h, 0},
      {"-450", h, w, 0, w},
      {"-360", w, h, 0, 0},
      {"30", w * c + h / 2, w / 2 + h * c, h / 2, 0},
      {"-30", w * c + h / 2, w / 2 + h * c, 0, w / 2},
      {"390", w * c + h / 2, w / 2 + h * c, h / 2, 0},
  };
  ScratchDir dir;
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string("--angle ") + t.angle);
    ASSERT_EQ(RunTool({kGood, "--angle", t.angle, "-o", "t.svg"}, dir.path()).status, 0);
    const SvgPicture svg = ReadSvg(dir / "t.svg");
    EXPECT_NEAR(svg.width, t.width, 0.01);
    EXPECT_NEAR(svg.height, t.height, 0.01);
    const SvgShape* background = nullptr;
    for (const SvgShape& shape : svg.shapes)
      if (shape.fill == kSvgWhite && !background) background = &shape;
    ASSERT_TRUE(background && !background->polygons.empty());
    const auto& corners = background->polygons.front();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, t.cornerX, 0.01);
    EXPECT_NEAR(corners[0].y, t.cornerY, 0.01);
    const SvgBounds b = BoundsOf(corners);
    EXPECT_NEAR(b.left, 0, 0.01);
    EXPECT_NEAR(b.top, 0, 0.01);
    EXPECT_NEAR(b.right, t.width, 0.01);
    EXPECT_NEAR(b.bottom, t.height, 0.01);
  }
}

// An EPS file is encapsulated: its first line says so, its bounding box is
// the picture's 157.5 x 56.25 pt (rounded up, and exactly), and what
// Ghostscript finds inked lies in it: the bars from 7.5 to 102.5 modules
// across, and from 1.5 modules below the top (56.25 - 2.25 pt) to the guards'
// end at 35.5 (56.25 - 53.25 pt).
TEST(QuillorinCliPrint, EpsIsEncapsulatedWithItsBoundingBox) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({kGood, "-o", "e.eps"}, dir.path()).status, 0);
  const std::string eps = ReadFile(dir / "e.eps");
  EXPECT_EQ(eps.substr(0, eps.find('\n')), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_TRUE(Contains(eps, "\n%%BoundingBox: 0 0 158 57\n"));
  EXPECT_TRUE(Contains(eps, "\n%%HiResBoundingBox: 0 0 157.5 56.25\n"));
  // The bbox device reports on standard error.
  const std::string inked = Shell("(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + Quote(dir / "e.eps") + " 2>&1)");
  std::smatch box;
  ASSERT_TRUE(std::regex_search(inked, box, std::regex("%%HiResBoundingBox: ([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)")))
      << inked;
  EXPECT_GE(std::stod(box[1]), 0);
  EXPECT_NEAR(std::stod(box[2]), 56.25 - 35.5 * 1.5, 0.02);
  EXPECT_NEAR(std::stod(box[3]), 102.5 * 1.5, 0.02);
  EXPECT_NEAR(std::stod(box[4]), 56.25 - 1.5 * 1.5, 0.02);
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
