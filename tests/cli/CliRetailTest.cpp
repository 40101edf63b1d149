// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's other retail types (EAN-8, UPC-A, UPC-E, ISBN, ISSN): every
// type in every format read back by zxing-cpp and zbarimg with the type they
// report, their geometry, their messages, and batches that mix types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "SvgPicture.h"
#include "ToolRunner.h"
#include "reader/DecodeRetail.h"

namespace {

namespace fs = std::filesystem;

// zbarimg's lines for a picture file, sorted and joined by spaces (zbar
// prints an add-on's line before or after the symbol's as it finds them).
std::string Zbar(const fs::path& file) {
  std::istringstream lines(
      Shell("zbarimg -q -Supca.enable -Supce.enable -Sisbn13.enable -Sean2.enable -Sean5.enable " + Quote(file)));
  std::vector<std::string> found;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) found.push_back(line);
  std::sort(found.begin(), found.end());
  std::string out;
  for (const auto& line : found) out += (out.empty() ? "" : " ") + line;
  return out;
}

// zxing-cpp's reading: "FORMAT DIGITS" or "FORMAT DIGITS+ADDON", "" for nothing.
std::string Zxing(const TBitmap& picture) {
  const DecodedRetail d = DecodeRetail(picture);
  if (d.format.empty()) return {};
  return d.format + " " + d.text + (d.addOn.empty() ? "" : "+" + d.addOn);
}

std::string Args(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& a : args) joined += " " + a;
  return joined;
}

struct TypeCase {
  const char* type;
  const char* code;   // as the user types it
  const char* file;   // the name the tool gives it, without the extension
  const char* zxing;  // what zxing-cpp reports
  const char* zbar;   // what zbarimg reports
};

// clang-format off
const TypeCase kTypes[] = {
    {"ean8", "9638507",            "ean8-96385074",            "EAN-8 96385074",             "EAN-8:96385074"},
    {"upca", "03600029145+12",     "upca-036000291452+12",     "UPC-A 036000291452+12",      "EAN-2:12 UPC-A:036000291452"},
    {"upce", "042100005264",       "upce-04252614",            "UPC-E 04252614",             "UPC-E:04252614"},
    // zbar reads UPC-E of number system 0 only.
    {"upce", "1123456",            "upce-11234562",            "UPC-E 11234562",             ""},
    {"isbn", "0-306-40615-2+51995", "isbn-9780306406157+51995", "EAN-13 9780306406157+51995", "EAN-5:51995 ISBN-13:9780306406157"},
    {"issn", "0317-8471+05",       "issn-9770317847001+05",    "EAN-13 9770317847001+05",    "EAN-13:9770317847001 EAN-2:05"},
};
// clang-format on

}  // namespace

// Every type in every format, in the window's layout and in GS1's with the
// ISBN text, each written with --verify (so the tool's own reading agrees)
// and read back by both decoders. The table is printed for the record.
TEST(QuillorinCliRetail, EveryTypeInEveryFormatReadsBackAsItsType) {
  ScratchDir dir;
  std::ostringstream table;
  table << "type code layout format | zxing | zbar\n";
  for (const auto& t : kTypes)
    for (const char* ext : {"png", "bmp", "svg", "pdf", "eps"})
      for (bool gs1 : {false, true}) {
        std::vector<std::string> args = {"--type", t.type, t.code, "--verify", "--format", ext};
        // At 300 dpi, X = 0.33 mm is 4 pixels for BMP and PNG.
        if (gs1) args.insert(args.end(), {"--gs1", "--x-dim", "0.33", "--dpi", "300"});
        SCOPED_TRACE(Args(args));
        const ToolRun run = RunTool(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const fs::path file = dir / (std::string(t.file) + "." + ext);
        ASSERT_TRUE(fs::exists(file)) << ::testing::PrintToString(Listing(dir.path()));
        fs::path pixels = file;
        std::unique_ptr<TBitmap> picture;
        if (std::string(ext) == "bmp") {
          picture = ReadBmp(file);
        } else {
          if (std::string(ext) != "png") pixels = Rasterise(file, 300);
          picture = ReadPng(pixels);
        }
        const std::string zxing = Zxing(*picture), zbar = Zbar(pixels);
        table << t.type << " " << t.code << " " << (gs1 ? "gs1" : "window") << " " << ext << " | " << zxing << " | "
              << zbar << "\n";
        EXPECT_EQ(zxing, t.zxing);
        EXPECT_EQ(zbar, t.zbar);
        fs::remove(file);
        if (pixels != file) fs::remove(pixels);
      }
  std::printf("%s", table.str().c_str());
}

// Turned by a quarter and a half turn, inverted back by the reader's side:
// the types read back as themselves at every right angle.
TEST(QuillorinCliRetail, QuarterTurnsReadBack) {
  ScratchDir dir;
  for (const auto& t : kTypes)
    for (const char* angle : {"90", "180", "270"}) {
      const std::vector<std::string> args = {"--type", t.type, t.code, "-a", angle, "--module", "3", "-o", "t.png"};
      SCOPED_TRACE(Args(args));
      ASSERT_EQ(RunTool(args, dir.path()).status, 0);
      EXPECT_EQ(Zxing(*ReadPng(dir / "t.png")), t.zxing);
      EXPECT_EQ(Zbar(dir / "t.png"), t.zbar);
    }
}

// Without text the picture is the quiet zones and the bars alone: its width
// is the type's quiet zones and modules, its first dark column the left
// quiet zone, its last the end of the right guard.
TEST(QuillorinCliRetail, ModulesAndQuietZonesOfEachType) {
  ScratchDir dir;
  const struct {
    const char* type;
    const char* code;
    int quietLeft, modules, quietRight;
  } cases[] = {
      {"ean8", "96385074", 7, 67, 7},       {"upca", "036000291452", 9, 95, 9}, {"upce", "04252614", 9, 51, 7},
      {"isbn", "9780306406157", 11, 95, 7}, {"issn", "03178471", 11, 95, 7},
  };
  constexpr int kPixels = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_EQ(RunTool({"--type", c.type, c.code, "--no-text", "--module", "3", "-o", "g.png"}, dir.path()).status, 0);
    const auto picture = ReadPng(dir / "g.png");
    EXPECT_EQ(picture->Width(), (c.quietLeft + c.modules + c.quietRight) * kPixels);
    const int row = picture->Height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < picture->Width(); ++x)
      if (picture->Pixel(x, row) == clBlack) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_EQ(first, c.quietLeft * kPixels);
    EXPECT_EQ(last, (c.quietLeft + c.modules) * kPixels - 1);
  }
}

// Check digits: worked out when left off, a wrong one named (exit status 3,
// the picture written as typed), the ISBN-10's and ISSN's own named as such;
// texts that are no code of their type refused with the reason.
TEST(QuillorinCliRetail, CheckDigitsAndRefusals) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;  // in standard error; "" for none
    std::vector<std::string> files;
  } cases[] = {
      {{"--type", "ean8", "96385074"}, 0, "", {"ean8-96385074.bmp"}},
      {{"--type", "ean8", "96385075"}, 3, "'96385075': check digit 5 is wrong: expected 4", {"ean8-96385075.bmp"}},
      {{"--type", "upca", "036000291453", "--verify"},
       4,
       "'036000291453': check digit 3 is wrong: expected 2",
       {"upca-036000291453.bmp"}},
      {{"--type", "isbn", "0-306-40615-3"},
       3,
       "'0-306-40615-3': ISBN-10 check digit 3 is wrong: expected 2",
       {"isbn-9780306406157.bmp"}},
      {{"--type", "issn", "0317-8472", "--no-validate"}, 0, "", {"issn-9770317847001.bmp"}},
      {{"--type", "issn", "0317-8472"}, 3, "ISSN check digit 2 is wrong: expected 1", {"issn-9770317847001.bmp"}},
      {{"--type", "upce", "036000291452"}, 1, "cannot be compressed to UPC-E", {}},
      {{"--type", "upce", "2123456"}, 1, "UPC-E has number system 0 or 1, not 2", {}},
      {{"upce:0120453"},
       1,
       "'upce:0120453': UPC-E 0120453 is not in standard form: it stands for UPC-A "
       "012000000454, whose UPC-E is 01204504; no picture",
       {}},
      {{"-t", "upce", "01204504"}, 0, "", {"upce-01204504.bmp"}},
      {{"--type", "isbn", "123-4-56789-012-8"}, 1, "an ISBN-13 begins with 978 or 979, not 123", {}},
      {{"--type", "ean8", "96385+1"}, 1, "add-on '1': an add-on has 2 or 5 digits", {}},
      {{"--type", "code39", "96385074"}, 2, "--type: 'code39' is not ean13, ean8, upca, upce, isbn or issn", {}},
      {{"--type", "isbn", "0306406152", "--isbn-text", "--no-text"}, 2, "--isbn-text is text", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    if (*c.message) { EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err; }
    EXPECT_EQ(Listing(dir.path()), c.files);
  }
}

// Twelve digits that end in their own UPC-A check digit are most likely a
// UPC-A code: still drawn as the EAN-13 code they begin (the picture and the
// status as before), with a note that -t upca draws the UPC-A.
TEST(QuillorinCliRetail, TwelveDigitsOfAUpcACodeGetANote) {
  ScratchDir dir;
  const ToolRun twelve = RunTool({"036000291452"}, dir.path());
  EXPECT_EQ(twelve.status, 0);
  EXPECT_EQ(twelve.err,
            "quillorin-cli: '036000291452': read as the first 12 digits of the EAN-13 code 0360002914522; "
            "if it is a UPC-A code, -t upca draws that\n");
  ASSERT_EQ(RunTool({"0360002914522", "-o", "thirteen.bmp"}, dir.path()).err, "");
  EXPECT_EQ(ReadFile(dir / "0360002914522.bmp"), ReadFile(dir / "thirteen.bmp"));
  // Twelve digits whose last is no UPC-A check digit, a type named, the start
  // of an ISBN or an ISSN, an EAN-8 code's GTIN-12 form: no note.
  for (const char* code : {"036000291453", "ean13:036000291452", "978020137962", "977031784707", "000096385074"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(RunTool({code}, dir.path()).err, "");
  }
  // In a batch, the line's number first.
  WriteFile(dir / "codes.txt", "4370148114997\n036000291452\n");
  const ToolRun batch = RunTool({"--batch", "codes.txt", "-d", "out", "-q"}, dir.path());
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(batch.err,
            "quillorin-cli: line 2: '036000291452': read as the first 12 digits of the EAN-13 code 0360002914522; "
            "if it is a UPC-A code, -t upca draws that\n");
}

// A UPC-A code that does not compress to UPC-E: what is wrong, then the rule
// on a line of its own.
TEST(QuillorinCliRetail, UncompressibleUpcAIsTwoLines) {
  ScratchDir dir;
  const ToolRun run = RunTool({"--type", "upce", "036000291452"}, dir.path());
  EXPECT_EQ(run.status, 1);
  const std::string first =
      "quillorin-cli: '036000291452': UPC-A 036000291452 cannot be compressed to UPC-E: manufacturer 36000 with "
      "product 29145 fits no zero-suppression rule; no picture\n";
  ASSERT_EQ(run.err.rfind(first, 0), 0u) << run.err;
  const std::string second = run.err.substr(first.size());
  EXPECT_EQ(second.rfind("quillorin-cli: UPC-E holds a UPC-A code whose manufacturer number ends in 000,", 0), 0u)
      << second;
  EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1) << second;
  EXPECT_LE(second.size(), 200u);
}

// --type ean13, and the prefix ean13:, are today's picture byte for byte.
TEST(QuillorinCliRetail, Ean13ByNameIsTheSamePicture) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({"4370148114997", "-o", "plain.bmp"}, dir.path()).status, 0);
  ASSERT_EQ(RunTool({"--type", "ean13", "4370148114997", "-o", "typed.bmp"}, dir.path()).status, 0);
  ASSERT_EQ(RunTool({"ean13:4370148114997", "-o", "prefixed.bmp"}, dir.path()).status, 0);
  const std::string plain = ReadFile(dir / "plain.bmp");
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(ReadFile(dir / "typed.bmp"), plain);
  EXPECT_EQ(ReadFile(dir / "prefixed.bmp"), plain);
}

// A batch of mixed types: each line's prefix wins over the run's --type, a
// line that is no code of its type fails alone, and every picture reads back.
TEST(QuillorinCliRetail, BatchMixesTypesByPrefix) {
  ScratchDir dir;
  WriteFile(dir / "codes.txt",
            "upca:03600029145\n"
            "ean8:9638507\n"
            "4370148114997\n"
            "isbn:978-3-16-148410-0+90000\n"
            "upce:036000291452\n"
            "issn:1050-124X-05+12\n"
            "04252614\n");
  const ToolRun run = RunTool(
      {"--batch", "codes.txt", "--type", "upce", "--out-dir", "out", "--format", "png", "--verify"}, dir.path());
  EXPECT_EQ(run.status, 1) << run.err;  // one line gave no picture
  EXPECT_NE(run.err.find("'upce:036000291452': UPC-A 036000291452 cannot be compressed to UPC-E"), std::string::npos)
      << run.err;
  // The plain EAN-13 line is a UPC-E code here (--type upce): 13 digits are none.
  EXPECT_NE(run.err.find("'4370148114997': UPC-E takes 6, 7 or 8 digits"), std::string::npos) << run.err;
  const std::vector<std::string> expected = {"ean8-96385074.png", "isbn-9783161484100+90000.png",
                                             "issn-9771050124053+12.png", "upca-036000291452.png", "upce-04252614.png"};
  EXPECT_EQ(Listing(dir / "out"), expected);
  const struct {
    const char* file;
    const char* zxing;
  } reads[] = {
      {"ean8-96385074.png", "EAN-8 96385074"},
      {"isbn-9783161484100+90000.png", "EAN-13 9783161484100+90000"},
      {"issn-9771050124053+12.png", "EAN-13 9771050124053+12"},
      {"upca-036000291452.png", "UPC-A 036000291452"},
      {"upce-04252614.png", "UPC-E 04252614"},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(Zxing(*ReadPng(dir / "out" / r.file)), r.zxing);
  }
}

// The ISBN above the symbol: the picture grows by the caption's line and
// still reads as the ISBN; --isbn-text leaves other types as they are.
TEST(QuillorinCliRetail, IsbnTextStandsAboveTheSymbol) {
  ScratchDir dir;
  ASSERT_EQ(RunTool({"--type", "isbn", "0-306-40615-2", "--module", "3", "-o", "plain.png"}, dir.path()).status, 0);
  const ToolRun run =
      RunTool({"--type", "isbn", "0-306-40615-2", "--module", "3", "--isbn-text", "-o", "text.png"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto plain = ReadPng(dir / "plain.png"), text = ReadPng(dir / "text.png");
  EXPECT_EQ(text->Width(), plain->Width());
  EXPECT_GT(text->Height(), plain->Height());
  // The caption's row: dark pixels above the bars' top, over the bars' span only.
  bool dark = false;
  for (int x = 0; x < text->Width(); ++x) dark = dark || text->Pixel(x, 5 * 3) != clWhite;
  EXPECT_TRUE(dark);
  EXPECT_EQ(Zxing(*text), "EAN-13 9780306406157");
  EXPECT_EQ(Zbar(dir / "text.png"), "ISBN-13:9780306406157");

  ASSERT_EQ(RunTool({"--type", "ean8", "9638507", "--isbn-text", "-o", "e.png"}, dir.path()).status, 0);
  ASSERT_EQ(RunTool({"--type", "ean8", "9638507", "-o", "f.png"}, dir.path()).status, 0);
  EXPECT_EQ(ReadFile(dir / "e.png"), ReadFile(dir / "f.png"));
}

// Where the caption and the digits stand in an SVG, in points, as worked out
// from the layout: the window's module of 2 pixels at 96 dpi is 1.5 pt, the
// digits' em is 10 pt (20/3 modules), the bars start 1.5 modules down and
// are 27.5 long, the guards 6.5 longer, and a digit's baseline is 0.5 module
// below the bars plus 0.8 em. The caption is OCR B, shrunk to span at most
// nine tenths of the 95 modules (OCR B's advance is 0.723 em; the layout
// takes 0.72), in a band of 0.8 of its em plus 2.5 modules above the bars,
// its baseline 1 module plus 0.8 of its em down.
TEST(QuillorinCliRetail, CaptionAndDigitsStandWhereTheLayoutPutsThem) {
  constexpr double m = 1.5, em = 20.0 / 3;
  // ISBN 978-0-306-40615-7, 22 characters: a caption em of s = 85.5 / (0.72 * 22 em) = 0.80966 of the digits'.
  const double s = 85.5 / (0.72 * 22 * em), band = 0.8 * em * s + 2.5;
  const struct {
    std::vector<std::string> args;
    double height;                        // the page
    double digitsBaseline;                // every digit's
    std::string caption;                  // "" for none
    double captionBaseline, captionSpan;  // the span in modules
  } cases[] = {
      // bars from 1.5 to 29, guards to 35.5; digits at 29 + 0.5 + 0.8 em = 34.83; the page one module lower.
      {{"--type", "ean8", "9638507"}, (29.5 + 0.8 * em + 1) * m, (29.5 + 0.8 * em) * m, "", 0, 0},
      {{"--type", "upca", "03600029145"}, (29.5 + 0.8 * em + 1) * m, (29.5 + 0.8 * em) * m, "", 0, 0},  // small ones
                                                                                                        // too
      {{"--type", "isbn", "0-306-40615-2"}, (29.5 + 0.8 * em + 1) * m, (29.5 + 0.8 * em) * m, "", 0, 0},
      // The caption's band pushes the bars down to 1.5 + 6.818 = 8.318: digits at 41.65, the page 42.65.
      {{"--type", "isbn", "0-306-40615-2", "--isbn-text"},
       (1.5 + band + 27.5 + 0.5 + 0.8 * em + 1) * m,
       (1.5 + band + 27.5 + 0.5 + 0.8 * em) * m,
       "ISBN 978-0-306-40615-7",
       (1.5 + 1 + 0.8 * em * s) * m,
       85.5 * 0.723 / 0.72},
      // ISSN 0317-8471, 14 characters: at the digits' own em (85.5 / (0.72 * 14 em) > 1), band 7.83.
      {{"--type", "issn", "0317-8471", "--isbn-text"},
       (1.5 + 0.8 * em + 2.5 + 27.5 + 0.5 + 0.8 * em + 1) * m,
       (1.5 + 0.8 * em + 2.5 + 27.5 + 0.5 + 0.8 * em) * m,
       "ISSN 0317-8471",
       (1.5 + 1 + 0.8 * em) * m,
       14 * 0.723 * em},
  };
  constexpr double kCairo = 0.01;  // cairo writes positions to 1/256 pt
  ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(Args(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "p.svg"});
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    const SvgPicture svg = ReadSvg(dir / "p.svg");
    EXPECT_NEAR(svg.height, c.height, kCairo);
    std::vector<SvgGlyph> caption;
    for (const SvgGlyph& g : svg.glyphs)
      if (g.y < svg.height / 2) {
        caption.push_back(g);
      } else {
        EXPECT_NEAR(g.y, c.digitsBaseline, kCairo) << g.glyph << " at x " << g.x;
      }
    // Its space draws nothing.
    ASSERT_EQ(caption.size(),
              c.caption.size() - static_cast<std::size_t>(std::count(c.caption.begin(), c.caption.end(), ' ')));
    if (caption.empty()) continue;
    for (const SvgGlyph& g : caption) EXPECT_NEAR(g.y, c.captionBaseline, kCairo) << g.glyph << " at x " << g.x;
    // OCR B's characters all have the same advance: the span is the size
    // times that, and its middle is the middle of the 95 modules (11 + 47.5).
    const double advance = (caption.back().x - caption.front().x) / static_cast<double>(c.caption.size() - 1);
    const double span = advance * static_cast<double>(c.caption.size());
    EXPECT_NEAR(span / m, c.captionSpan, 0.1);
    EXPECT_NEAR(caption.front().x + span / 2, 58.5 * m, kCairo);
  }
}
