// SPDX-License-Identifier: Apache-2.0
// Colours for the press in PDF and EPS, as a print shop checks them with
// Ghostscript: the inkcov device tells which process inks a page uses, the
// tiffsep device writes one plate per ink, spot inks under their names;
// poppler, Ghostscript and zbarimg still read every file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kCode = "4370148114997";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Args(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& a : args) joined += " " + a;
  return joined;
}

// The share of the page each process ink covers, as Ghostscript's inkcov
// device gives it: C, M, Y, K.
std::vector<double> InkCoverage(const fs::path& file) {
  const std::string out = Shell("gs -q -dSAFER -dEPSCrop -o - -sDEVICE=inkcov " + Quote(file));
  std::istringstream in(out);
  std::vector<double> inks(4, -1);
  for (double& v : inks) in >> v;
  return inks;
}

// A plate tiffsep wrote (8 bits, uncompressed, white where there is no
// ink): how many of its pixels carry ink; -1 if it cannot be read.
long InkedPixels(const fs::path& tiff) {
  const std::string d = ReadFile(tiff);
  if (d.size() < 8 || d.compare(0, 2, "II") != 0) return -1;
  const auto u16 = [&](std::size_t at) { return std::uint32_t(std::uint8_t(d[at]) | std::uint8_t(d[at + 1]) << 8); };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  const std::size_t ifd = u32(4);
  std::uint32_t offsets = 0, counts = 0, strips = 0, offsetType = 0, countType = 0, bits = 0;
  for (std::uint32_t i = 0, n = u16(ifd); i < n; ++i) {
    const std::size_t e = ifd + 2 + 12 * i;
    const std::uint32_t tag = u16(e), type = u16(e + 2), count = u32(e + 4);
    const std::uint32_t value = type == 3 && count == 1 ? u16(e + 8) : u32(e + 8);
    if (tag == 258) bits = value;
    if (tag == 273) offsets = value, strips = count, offsetType = type;
    if (tag == 279) counts = value, countType = type;
  }
  if (bits != 8 || strips == 0) return -1;
  const auto entry = [&](std::uint32_t at, std::uint32_t type, std::uint32_t i) {
    if (strips == 1) return at;
    return type == 3 ? u16(at + 2 * i) : u32(at + 4 * i);
  };
  long inked = 0;
  for (std::uint32_t s = 0; s < strips; ++s) {
    const std::uint32_t at = entry(offsets, offsetType, s), length = entry(counts, countType, s);
    if (at + length > d.size()) return -1;
    for (std::uint32_t i = 0; i < length; ++i) inked += std::uint8_t(d[at + i]) < 128;
  }
  return inked;
}

// zbarimg's reading of a rasterised page: the EAN-13, "" for none.
std::string Zbar(const fs::path& png) {
  std::smatch m;
  const std::string out = Shell("zbarimg -q " + Quote(png));
  return std::regex_search(out, m, std::regex("EAN-13:([0-9]{13})")) ? std::string(m[1]) : "";
}

}  // namespace

// Process inks: true black is K alone; an RGB black is rich black, on all
// four; any cmyk: colour lands on its own inks. Every file still reads.
TEST(PressColours, InkCoverageByColourSpace) {
  const struct {
    std::vector<std::string> args;
    bool c, m, y, k;  // which inks carry anything
  } cases[] = {
      {{"--color-space", "cmyk"}, false, false, false, true},
      {{"--color-space", "cmyk", "--gs1", "-a", "90"}, false, false, false, true},
      {{"--bar-color", "cmyk:0,0,0,100"}, false, false, false, true},
      {{"--color-space", "cmyk", "--background", "none"}, false, false, false, true},  // PDF alone: EPS is opaque
      {{}, true, true, true, true},  // RGB black: the press mixes it from all four
      {{"--bar-color", "cmyk:0,100,100,0", "--background", "cmyk:0,0,20,0"}, false, true, true, false},
      {{"--color-space", "cmyk", "--bar-color", "#0000FF"}, true, true, false, false},
  };
  ScratchDir dir;
  for (const auto& c : cases)
    for (const char* ext : {"pdf", "eps"}) {
      if (std::string(ext) == "eps" && !c.args.empty() && c.args.back() == "none") continue;
      std::vector<std::string> args = c.args;
      args.insert(args.begin(), kCode);
      args.insert(args.end(), {"-o", std::string("i.") + ext});
      SCOPED_TRACE(Args(args));
      const ToolRun run = RunTool(args, dir.path());
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<double> inks = InkCoverage(dir / (std::string("i.") + ext));
      std::printf("[ inkcov ] %-58s %s: C %.4f M %.4f Y %.4f K %.4f\n", Args(c.args).c_str(), ext, inks[0], inks[1],
                  inks[2], inks[3]);
      EXPECT_EQ(inks[0] > 0, c.c);
      EXPECT_EQ(inks[1] > 0, c.m);
      EXPECT_EQ(inks[2] > 0, c.y);
      EXPECT_EQ(inks[3] > 0, c.k);
      EXPECT_EQ(Zbar(Rasterise(dir / (std::string("i.") + ext), 300)), kCode);
    }
}

// A spot ink comes out on a plate of its own, under its name, and on no
// process plate; its stand-in is what a proof (or a reader) sees.
TEST(PressColours, SpotInkHasItsOwnPlate) {
  const struct {
    std::string spot, name;
  } cases[] = {
      {"PANTONE 286 C:100,66,0,2", "PANTONE 286 C"},
      {"Varnish (gloss)", "Varnish (gloss)"},  // no stand-in given: the bars' black
  };
  for (const auto& c : cases)
    for (const char* ext : {"pdf", "eps"}) {
      SCOPED_TRACE(c.spot + " " + ext);
      ScratchDir dir;
      const std::string file = std::string("s.") + ext;
      const ToolRun run = RunTool({kCode, "--gs1", "--spot", c.spot, "-o", file}, dir.path());
      ASSERT_EQ(run.status, 0) << run.err;
      Shell("cd " + Quote(dir.path()) + " && gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=tiffsep " +
            "-sCompression=none -r150 -o p.tif " + file);
      const long spot = InkedPixels(dir / ("p(" + c.name + ").tif"));
      std::printf("[ tiffsep ] %s %s: plate (%s) %ld inked pixels;", ext, c.spot.c_str(), c.name.c_str(), spot);
      EXPECT_GT(spot, 1000);
      for (const char* process : {"Cyan", "Magenta", "Yellow", "Black"}) {
        const long inked = InkedPixels(dir / (std::string("p(") + process + ").tif"));
        std::printf(" %s %ld", process, inked);
        EXPECT_EQ(inked, 0) << process;
      }
      std::printf("\n");
      EXPECT_EQ(Zbar(Rasterise(dir / file, 300)), kCode);
    }
}

// The press colours are for PDF and EPS, and only for colours that are inks.
TEST(PressColours, Refusals) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--color-space", "cmyk", "-o", "x.svg"}, "--color-space cmyk paints in PDF and EPS only, not SVG"},
      {{"--spot", "Gold", "-o", "x.png"}, "--spot paints in PDF and EPS only, not PNG"},
      {{"--bar-color", "cmyk:0,0,0,100"}, "--bar-color cmyk: paints in PDF and EPS only, not BMP"},
      {{"--background", "cmyk:0,0,0,0", "--format", "svg"}, "--background cmyk: paints in PDF and EPS only"},
      {{"--color-space", "cmyk", "-i", "-o", "x.pdf"}, "inks, which have no complement; leave out --invert"},
      {{"--color-space", "lab", "-o", "x.pdf"}, "--color-space: 'lab' is not a colour space (use rgb or cmyk)"},
      {{"--bar-color", "cmyk:0,0,100", "-o", "x.pdf"}, "is not a colour of process inks (use cmyk:C,M,Y,K"},
      {{"--bar-color", "cmyk:0,0,0,101", "-o", "x.pdf"}, "is not a colour of process inks"},
      {{"--bar-color", "cmyk:0,0,0,-1", "-o", "x.pdf"}, "is not a colour of process inks"},
      {{"--fill-color", "cmyk:0,0,0,100", "-o", "x.pdf"}, "--fill-color: 'cmyk:0,0,0,100' is not a colour"},
      {{"--spot", "None", "-o", "x.pdf"}, "'None' names no ink of its own"},
      {{"--spot", "All:0,0,0,100", "-o", "x.pdf"}, "'All' names no ink of its own"},
      {{"--spot", ":0,0,0,100", "-o", "x.pdf"}, "the ink's name must have 1 to 63 characters"},
      {{"--spot", std::string(64, 'N'), "-o", "x.pdf"}, "the ink's name must have 1 to 63 characters"},
      {{"--spot", "Gr\xC3\xBCn", "-o", "x.pdf"}, "takes printable ASCII characters only"},
      {{"--spot", "Gold:1,2,3", "-o", "x.pdf"}, "is not a process stand-in (use NAME:C,M,Y,K"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), kCode);
    SCOPED_TRACE(Args(args));
    ScratchDir dir;
    const ToolRun run = RunTool(args, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{});
  }
}

// A sheet takes the press colours too: every label in true black.
TEST(PressColours, SheetInTrueBlack) {
  ScratchDir dir;
  const ToolRun run = RunTool({"--sheet", "L7160", kCode, "--copies", "3", "--color-space", "cmyk"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<double> inks = InkCoverage(dir / "labels.pdf");
  EXPECT_EQ(inks[0], 0);
  EXPECT_EQ(inks[1], 0);
  EXPECT_EQ(inks[2], 0);
  EXPECT_GT(inks[3], 0);
}
