// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's 2D symbols and the dual label, run as the real tool: every
// format and module size read back by zxing-cpp (and zbarimg for QR Code)
// with the data given, the refusals (status 1, no file), batches mixing
// types, the dual label read back as two symbols, safe file names.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"
#include "reader/DecodeSymbols.h"

namespace {

namespace fs = std::filesystem;

constexpr char kElementString[] = "(01)09520123456788(10)ABC123(17)270101";
constexpr char kUri[] = "https://id.gs1.org/01/09520123456788/10/ABC123?17=270101";
constexpr char kData[] =
    "010952012345678810ABC123\x1d"
    "17270101";  // as a scanner transmits it

std::string Args(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& a : args) joined += " " + a;
  return joined;
}

// The picture a file holds, rasterised at 300 dpi where it is a vector file.
std::unique_ptr<TBitmap> PictureOf(const fs::path& file, fs::path* pixels = nullptr) {
  const std::string ext = file.extension().string();
  if (ext == ".bmp") return ReadBmp(file);
  const fs::path png = ext == ".png" ? file : Rasterise(file, 300);
  if (pixels) *pixels = png;
  return ReadPng(png);
}

// zxing-cpp's reading: "FORMAT SYMBOLOGY DATA" for each symbol, GS as '|', joined by " + ".
std::string Zxing(const TBitmap& picture) {
  std::string out;
  for (const DecodedSymbol& s : DecodeSymbols(picture)) {
    std::string text = s.text;
    for (char& c : text)
      if (c == '\x1d') c = '|';
    out += (out.empty() ? "" : " + ") + s.format + " " + s.symbology + " " + text;
  }
  return out;
}

std::string Zbar(const fs::path& png) {
  std::string out = Shell("zbarimg -q " + Quote(png));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string Shown(std::string text) {
  for (char& c : text)
    if (c == '\x1d') c = '|';
  return text;
}

struct Kind {
  std::vector<std::string> args;  // the code and the options that make the symbol
  std::string zxing;              // what zxing-cpp reads
  std::string zbar;               // what zbarimg reads ("" for none)
};

const Kind kKinds[] = {
    {{"--type", "datamatrix", kElementString}, "DataMatrix ]d2 " + Shown(kData), ""},
    {{"--type", "datamatrix", "--dm-shape", "rect", kElementString}, "DataMatrix ]d2 " + Shown(kData), ""},
    {{"--type", "qr", kUri}, std::string("QRCode ]Q1 ") + kUri, std::string("QR-Code:") + kUri},
    {{"--type", "qr", "--digital-link", "--dl-text", kElementString},
     std::string("QRCode ]Q1 ") + kUri,
     std::string("QR-Code:") + kUri},
};

}  // namespace

// Each kind at one to six pixels a module as PNG, and as BMP, SVG, PDF and
// EPS at X = 0.5 mm, written with --verify (so the tool's own reading
// agrees) and read back by zxing-cpp and, for QR Code, zbarimg (from two
// pixels a module: at one its reading comes and goes with the picture
// round the symbol). The decode table is printed for the record.
TEST(QuillorinCliMatrix, EveryFormatAndModuleSizeReadsBack) {
  ScratchDir dir;
  std::ostringstream table;
  table << "symbol | output | zxing-cpp | zbarimg\n";
  for (const Kind& k : kKinds) {
    std::vector<std::vector<std::string>> outputs;
    for (int n = 1; n <= 6; ++n) outputs.push_back({"--module", std::to_string(n), "-o", "m.png"});
    for (const char* ext : {"bmp", "svg", "pdf", "eps"})
      outputs.push_back({"--x-dim", "0.5", "--dpi", "300", "-o", std::string("m.") + ext});
    for (const auto& output : outputs) {
      std::vector<std::string> args = k.args;
      args.insert(args.end(), output.begin(), output.end());
      args.push_back("--verify");
      SCOPED_TRACE(Args(args));
      const ToolRun run = RunTool(args, dir.path());
      ASSERT_EQ(run.status, 0) << run.err;
      const fs::path file = dir / output.back();
      fs::path pixels = file;
      const auto picture = PictureOf(file, &pixels);
      ASSERT_TRUE(picture && !picture->Empty());
      const bool onePixel = output[0] == "--module" && output[1] == "1";
      const std::string zxing = Zxing(*picture), zbar = k.zbar.empty() || onePixel ? "" : Zbar(pixels);
      table << Args(k.args) << " |" << Args(output) << " | " << zxing << " | " << zbar << "\n";
      EXPECT_EQ(zxing, k.zxing);
      if (!onePixel) { EXPECT_EQ(zbar, k.zbar); }
      fs::remove(file);
      if (pixels != file) fs::remove(pixels);
    }
  }
  std::printf("%s", table.str().c_str());
}

// Quarter turns and colours work as for every symbol.
TEST(QuillorinCliMatrix, QuarterTurnsAndColoursReadBack) {
  ScratchDir dir;
  for (const Kind& k : kKinds)
    for (const char* angle : {"90", "180", "270"}) {
      std::vector<std::string> args = k.args;
      args.insert(args.end(),
                  {"-a", angle, "--bar-color", "#000080", "--background", "#FFFFE0", "--module", "3", "-o", "t.png"});
      SCOPED_TRACE(Args(args));
      ASSERT_EQ(RunTool(args, dir.path()).status, 0);
      EXPECT_EQ(Zxing(*ReadPng(dir / "t.png")), k.zxing);
    }
}

// Data that breaks a rule is refused before anything is drawn: status 1,
// the rule named, no file.
TEST(QuillorinCliMatrix, RefusalsNameTheRuleAndWriteNothing) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--type", "datamatrix", "(01)09520123456789"}, "(01) check digit 9 is wrong: expected 8; no picture"},
      {{"--type", "datamatrix", "(01)09520123456788(17)271301"}, "(17) '271301': month 13 does not exist"},
      {{"--type", "datamatrix", "(01)09520123456788(10)AB C"}, "' ' is not in GS1's 82-character set"},
      {{"--type", "datamatrix", "(02)09520123456788"}, "(02) needs (37) beside it"},
      {{"--type", "datamatrix", "(21)S1"}, "(21) needs (01) or (8006) beside it"},
      {{"--type", "datamatrix", "0109520123456788"}, "an element string starts with an AI in brackets"},
      {{"--type", "qr", kElementString}, "give --digital-link to encode it as a GS1 Digital Link URI"},
      {{"--type", "qr", "https://example.com/product/1"}, "the path '/product/1' holds no GS1 primary key"},
      {{"--type", "qr", "https://example.com/01/09520123456788/17/270101"}, "is not a key qualifier of (01)"},
      {{"--type", "datamatrix", kUri}, "a Digital Link URI goes in a QR Code"},
      {{"--type", "datamatrix", "--dm-shape", "rect", "(01)09520123456788(91)" + std::string(90, 'A')},
       "does not fit in a rectangular Data Matrix symbol"},
      {{"--with-2d", "datamatrix", "4370148114998"}, "(01) check digit 8 is wrong: expected 7"},
      {{"--with-2d", "datamatrix", "--ai", "(17)271301", "4370148114997"}, "month 13 does not exist"},
      {{"--with-2d", "qr", "upce:04252614"}, "--with-2d takes EAN-13, UPC-A and EAN-8 codes, not UPC-E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
}

// What the command line refuses outright (status 2).
TEST(QuillorinCliMatrix, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--type", "qr2", kUri}, "is not ean13, ean8, upca, upce, isbn or issn, nor a 2D type (datamatrix, qr)"},
      {{"--dm-shape", "round", "--type", "datamatrix", kElementString}, "--dm-shape: 'round' is not square or rect"},
      {{"--digital-link=ftp://x", "--type", "qr", kElementString}, "--digital-link: 'ftp://x' is not a Digital Link"},
      {{"--qr-level", "X", "--type", "qr", kUri}, "--qr-level: 'X' is not L, M, Q or H"},
      {{"--with-2d", "pdf417", "4370148114997"}, "--with-2d: 'pdf417' is not datamatrix or qr"},
      {{"--ai", "(10)A", "4370148114997"}, "--ai gives the AIs of --with-2d's symbol"},
      {{"--with-2d", "qr", "--ai", "(01)09520123456788", "4370148114997"}, "(01) is the code's own GTIN"},
      {{"--with-2d", "qr", "--ai", "10ABC", "4370148114997"}, "--ai: an element string starts with an AI"},
      {{"--with-2d", "qr", "--type", "datamatrix", kElementString}, "--type datamatrix draws one alone"},
      {{"--type", "datamatrix", "--height", "10", kElementString}, "--height is the bars' height of a linear symbol"},
      {{"--type", "qr", "--dl-text", "--no-text", kUri}, "--dl-text is text: leave out --no-text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
}

// A batch mixes types by prefix: each 2D line gets its file, a bad line its
// message with its line number, and the batch goes on.
TEST(QuillorinCliMatrix, BatchMixesTypesByPrefix) {
  ScratchDir dir;
  WriteFile(dir / "codes.txt", std::string("datamatrix:") + kElementString + "\n" + "qr:" + kUri + "\n" +
                                   "4370148114997\n" + "qr:" + kElementString + "\n" +
                                   "datamatrix:(01)09520123456788(10)LOT2\n" + "datamatrix:(01)09520123456789\n" +
                                   "upca:03600029145\n");
  const ToolRun run =
      RunTool({"--batch", "codes.txt", "-d", "out", "--format", "png", "--verify", "-j", "3"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("line 4: 'qr:(01)0952012345678'...: a QR Code of an element string"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("line 6: 'datamatrix:(01)09520123456789': (01) check digit 9 is wrong: expected 8"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("5 done, 2 failed"), std::string::npos) << run.err;
  const std::vector<std::string> files = Listing(dir / "out");
  ASSERT_EQ(files.size(), 5u) << ::testing::PrintToString(files);
  int datamatrix = 0, qr = 0;
  for (const std::string& name : files) {
    datamatrix += name.rfind("datamatrix-09520123456788-", 0) == 0;
    qr += name.rfind("qr-09520123456788-", 0) == 0;
  }
  EXPECT_EQ(datamatrix, 2);  // the two lots: two files
  EXPECT_EQ(qr, 1);
  // The run's type is the default for lines without a prefix.
  WriteFile(dir / "uris.txt", std::string(kUri) + "\n" + "https://id.gs1.org/01/09520123456788/10/LOT2\n");
  EXPECT_EQ(RunTool({"--batch", "uris.txt", "--type", "qr", "-d", "qr", "--verify"}, dir.path()).status, 0);
  EXPECT_EQ(Listing(dir / "qr").size(), 2u);
}

// File names take nothing of the text but the key's digits: data that
// looks like a path stays in its folder, and the name stays short.
TEST(QuillorinCliMatrix, FileNamesAreSafe) {
  ScratchDir dir;
  for (const std::string& code : {std::string("(01)09520123456788(10)../../x"),
                                  "(00)106141412345678908(02)09520123456788(37)1(10)./" + std::string(18, '.')}) {
    SCOPED_TRACE(code);
    ScratchDir out;
    ASSERT_EQ(RunTool({"--type", "datamatrix", code, "-d", out.path().string()}, dir.path()).status, 0);
    const std::vector<std::string> files = Listing(out.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].find('/'), std::string::npos);
    EXPECT_NE(files[0].front(), '.');
    EXPECT_LE(files[0].size(), 60u);
    EXPECT_TRUE(files[0].rfind("datamatrix-", 0) == 0) << files[0];
  }
  EXPECT_TRUE(Listing(dir.path()).empty());
}

// The dual label: one picture holding the linear symbol and, beside it, the
// 2D one with (01) the same GTIN-14 and the AIs of --ai.
TEST(QuillorinCliMatrix, DualLabelReadsBackAsTwoSymbols) {
  const struct {
    const char* code;
    const char* with;
    const char* linear;  // what zxing-cpp reads of the linear symbol
    std::string matrix;  // and of the 2D one
    const char* file;    // the name's start
  } cases[] = {
      {"4370148114997", "datamatrix", "EAN-13 ]E0 4370148114997", "DataMatrix ]d2 010437014811499710ABC123|17270101",
       "ean13+datamatrix-04370148114997-"},
      {"upca:03600029145", "qr", "UPC-A ]E0 036000291452",
       "QRCode ]Q1 https://id.gs1.org/01/00036000291452/10/ABC123?17=270101", "upca+qr-00036000291452-"},
      {"ean8:9638507", "datamatrix", "EAN-8 ]E4 96385074", "DataMatrix ]d2 010000009638507410ABC123|17270101",
       "ean8+datamatrix-00000096385074-"},
  };
  for (const auto& c : cases)
    for (const char* ext : {"png", "pdf"}) {
      const std::vector<std::string> args = {c.code,     "--with-2d", c.with,    "--ai", "(10)ABC123(17)270101",
                                             "--verify", "--gs1",     "--x-dim", "0.4",  "--dpi",
                                             "300",      "--format",  ext};
      SCOPED_TRACE(Args(args));
      ScratchDir dir;
      const ToolRun run = RunTool(args, dir.path());
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<std::string> files = Listing(dir.path());
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files[0].rfind(c.file, 0), 0u) << files[0];
      const std::string read = Zxing(*PictureOf(dir / files[0]));
      EXPECT_NE(read.find(c.linear), std::string::npos) << read;
      EXPECT_NE(read.find(c.matrix), std::string::npos) << read;
    }
}

// Sheets: each 2D or dual label at the largest X that fits it, read back
// label by label (--verify) and on the printed page by zbarimg.
TEST(QuillorinCliMatrix, SheetsOfTwoDAndDualLabels) {
  ScratchDir dir;
  WriteFile(dir / "codes.txt", std::string("qr:") + kUri + "\n" + "datamatrix:" + kElementString + "\n" +
                                   "datamatrix:(01)09520123456789\n");
  ToolRun run = RunTool({"--sheet", "L7160", "--batch", "codes.txt", "-o", "2d.pdf", "--verify"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;  // the third line's check digit
  EXPECT_NE(run.err.find("2 labels on 1 page of L7160 at X = 0.685 to 0.990 mm"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("0 did not scan"), std::string::npos) << run.err;
  const fs::path page = Rasterise(dir / "2d.pdf", 300);
  EXPECT_EQ(Zbar(page), std::string("QR-Code:") + kUri);

  run = RunTool({"--sheet", "L7160", "--with-2d", "qr", "--ai", "(10)ABC123(17)270101", "4370148114997", "--copies",
                 "2", "-o", "dual.pdf", "--verify"},
                dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("2 labels on 1 page of L7160 at X = 0.319 mm"), std::string::npos) << run.err;
  const std::string read = Shell("zbarimg -q " + Quote(Rasterise(dir / "dual.pdf", 300)) + " | sort -u");
  EXPECT_EQ(read, "EAN-13:4370148114997\nQR-Code:https://id.gs1.org/01/04370148114997/10/ABC123?17=270101\n");
}

// The report judges a 2D symbol against GS1's X for it at retail point of
// sale, its quiet zone, and its reading; a dual label gets a row for each half.
TEST(QuillorinCliMatrix, ReportJudgesTwoDSymbols) {
  ScratchDir dir;
  ToolRun run =
      RunTool({"--report=json", "--type", "qr", "--qr-level", "Q", "--module", "6", "--dpi", "300", kUri}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const char* field :
       {"\"symbol\":\"QR Code\"", "\"x_dimension_mm\":0.508", "\"quiet_zone_modules\":4", "\"error_correction\":\"Q\"",
        "\"whole_pixels\":true", "\"scans\":true", "\"verdict\":\"pass\""})
    EXPECT_NE(run.out.find(field), std::string::npos) << field << "\n" << run.out;

  run = RunTool({"--report", "--type", "datamatrix", "--x-dim", "0.3", "--format", "pdf", kElementString}, dir.path());
  EXPECT_EQ(run.status, 5) << run.out << run.err;
  EXPECT_NE(run.out.find("X-dimension 0.300 mm is below the smallest GS1 allows for GS1 DataMatrix at retail point "
                         "of sale (0.396 mm)"),
            std::string::npos)
      << run.out;

  run = RunTool(
      {"--report=json", "--gs1", "--x-dim", "0.33", "--format", "pdf", "--with-2d", "datamatrix", "4370148114997"},
      dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\"code\":\"4370148114997\",\"x_dimension_mm\":0.33,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"symbol\":\"GS1 DataMatrix\",\"x_dimension_mm\":0.495,"), std::string::npos) << run.out;
  EXPECT_TRUE(Listing(dir.path()).empty());
}
