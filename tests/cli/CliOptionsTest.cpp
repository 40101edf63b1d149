// SPDX-License-Identifier: Apache-2.0
// The command line and the batch lines, as tables of inputs and outcomes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Help.h"
#include "cli/Options.h"
#include "cli/ProcessCode.h"
#include "formats/FileNames.h"

using cli::Action;
using cli::Options;
using cli::PictureFormat;

namespace {

// Renders the options that matter as one comparable line.
std::string Describe(const Options& o) {
  std::string s;
  switch (o.action) {
    case Action::Help: return "help";
    case Action::Version: return "version";
    case Action::StockList: return "stock list";
    case Action::Single: s = "single code=" + o.code; break;
    case Action::Batch: s = "batch file=" + o.batchFile; break;
  }
  if (o.output) s += " o=" + *o.output;
  if (o.outDir) s += " dir=" + *o.outDir;
  if (o.format) s += std::string(" format=") + (*o.format == PictureFormat::Png ? "png" : "bmp");
  if (o.jobs) s += " jobs=" + std::to_string(o.jobs);
  char colors[64];
  std::snprintf(colors, sizeof colors, " bar=%06X fill=%06X", o.barColor, o.fillColor);
  s += colors;
  s += " size=" + std::to_string(o.fontSize) + " angle=" + std::to_string(o.angle);
  if (o.invert) s += " invert";
  if (!o.validate) s += " no-validate";
  if (o.verify) s += " verify";
  if (o.quiet) s += " quiet";
  return s;
}

struct ArgsCase {
  std::vector<std::string> args;
  std::string expected;  // Describe(), or "error: <part of the message>"
};

const std::string kDefaults = " bar=000000 fill=000000 size=10 angle=0";

const ArgsCase kArgsCases[] = {
    // the defaults are the window's start-up drawing
    {{"4370148114997"}, "single code=4370148114997" + kDefaults},
    {{"4370148114997", "-o", "x.png"}, "single code=4370148114997 o=x.png" + kDefaults},
    {{"-ox.bmp", "4370148114997"}, "single code=4370148114997 o=x.bmp" + kDefaults},
    {{"--output=-", "1"}, "single code=1 o=-" + kDefaults},
    {{"-d", "pics", "1"}, "single code=1 dir=pics" + kDefaults},
    // every drawing parameter, long and short
    {{"--bar-color", "#FF8000", "--fill-color=blue", "--font-size", "14", "--angle", "-90", "--invert", "--no-validate",
      "--verify", "1"},
     "single code=1 bar=0080FF fill=FF0000 size=14 angle=-90 invert no-validate verify"},
    {{"-s", "768", "-a", "-32768", "-i", "1"}, "single code=1 bar=000000 fill=000000 size=768 angle=-32768 invert"},
    {{"-s+5", "-a-7", "1"}, "single code=1 bar=000000 fill=000000 size=5 angle=-7"},
    {{"-s", "1", "-a", "32767", "1"}, "single code=1 bar=000000 fill=000000 size=1 angle=32767"},
    // colours: names in any case, hex in either case; green is the system's clGreen
    {{"--bar-color", "RED", "--fill-color", "Green", "1"}, "single code=1 bar=0000FF fill=008000 size=10 angle=0"},
    {{"--bar-color", "#abcdef", "--fill-color", "white", "1"}, "single code=1 bar=EFCDAB fill=FFFFFF size=10 angle=0"},
    // batch
    {{"--batch", "codes.txt", "-d", "out", "-j", "4", "--format", "PNG"},
     "batch file=codes.txt dir=out format=png jobs=4" + kDefaults},
    {{"--batch=-"}, "batch file=-" + kDefaults},
    {{"--batch", "-", "-q"}, "batch file=-" + kDefaults + " quiet"},
    {{"--quiet", "--batch", "-"}, "batch file=-" + kDefaults + " quiet"},
    // "--" ends the options; "-" alone is an operand
    {{"--", "-1"}, "single code=-1" + kDefaults},
    {{"-"}, "single code=-" + kDefaults},
    // short options bundle; the first that takes a value takes the rest of the
    // argument, or the next argument when nothing is left
    {{"-ia90", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=90 invert"},
    {{"-ia", "90", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=90 invert"},
    {{"-a90", "-i", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=90 invert"},
    {{"-a", "-90", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=-90"},
    {{"-is12", "1"}, "single code=1 bar=000000 fill=000000 size=12 angle=0 invert"},
    {{"-ias12", "1"}, "error: -a: 's12' is not a valid integer value"},  // -a takes all that follows
    {{"-iox.png", "1"}, "single code=1 o=x.png bar=000000 fill=000000 size=10 angle=0 invert"},
    {{"-io-i", "1"}, "single code=1 o=-i bar=000000 fill=000000 size=10 angle=0 invert"},
    {{"-ij4d", "out", "--batch", "f"}, "error: -j: '4d' is not a valid integer value"},
    {{"-id", "out", "-j4", "--batch", "f"},
     "batch file=f dir=out jobs=4 bar=000000 fill=000000 size=10 angle=0 invert"},
    {{"-qij2", "--batch", "f"}, "batch file=f jobs=2 bar=000000 fill=000000 size=10 angle=0 invert quiet"},
    {{"-iV", "1"}, "version"},
    {{"-ih"}, "help"},
    {{"-ixi", "1"}, "error: unknown option '-x'"},
    {{"-ia"}, "error: -a needs a value"},
    {{"-i=1", "1"}, "error: unknown option '-='"},
    // long options: a value after '=' (which may be empty or hold '='s) or in the next argument
    {{"--angle=90", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=90"},
    {{"--angle", "90", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=90"},
    {{"--output=a=b.bmp", "1"}, "single code=1 o=a=b.bmp" + kDefaults},
    {{"--output", "--invert", "1"}, "single code=1 o=--invert" + kDefaults},
    {{"--angle=", "1"}, "error: --angle: '' is not a valid integer value"},
    // any start of a long name that no other option shares; the messages name the whole option
    {{"--ang=45", "--inv", "--no-v", "1"}, "single code=1 bar=000000 fill=000000 size=10 angle=45 invert no-validate"},
    {{"--no", "1"}, "error: option '--no' is ambiguous; possibilities: '--no-validate' '--no-text'"},
    {{"--outp", "x.bmp", "1"}, "single code=1 o=x.bmp" + kDefaults},
    {{"--out-", "pics", "1"}, "single code=1 dir=pics" + kDefaults},
    {{"--b", "f"}, "error: option '--b' is ambiguous; possibilities: '--bar-color' '--bwr' '--background' '--batch'"},
    {{"--ba=f"}, "error: option '--ba' is ambiguous; possibilities: '--bar-color' '--background' '--batch'"},
    {{"--bat=f"}, "batch file=f" + kDefaults},
    {{"--hel"}, "help"},
    {{"--h"}, "error: option '--h' is ambiguous; possibilities: '--height' '--help'"},
    {{"--vers"}, "version"},
    {{"--ang", "x", "1"}, "error: --angle: 'x' is not a valid integer value"},
    {{"--inv=yes", "1"}, "error: --invert takes no value"},
    {{"--fo", "1"}, "error: option '--fo' is ambiguous; possibilities: '--format' '--font-size'"},
    {{"--out", "x.bmp", "1"}, "error: option '--out' is ambiguous; possibilities: '--output' '--out-dir'"},
    {{"--out=x.bmp", "1"}, "error: option '--out' is ambiguous; possibilities: '--output' '--out-dir'"},
    {{"--v", "1"}, "error: option '--v' is ambiguous; possibilities: '--verify' '--version'"},
    {{"--angles=1", "1"}, "error: unknown option '--angles'"},
    {{"--=1", "1"}, "error: unknown option '--'"},
    {{"---angle=1", "1"}, "error: unknown option '---angle'"},
    // after "--" everything is an operand, a second "--" too
    {{"--", "--help"}, "single code=--help" + kDefaults},
    {{"-i", "--", "-ia90"}, "single code=-ia90 bar=000000 fill=000000 size=10 angle=0 invert"},
    {{"--", "--", "1"}, "error: one CODE at a time"},
    {{"-o", "--", "1"}, "single code=1 o=--" + kDefaults},  // a value, not the end of the options
    // help and version win where they are reached, before later mistakes
    {{"--help", "--no-such"}, "help"},
    {{"-V"}, "version"},
    {{"1", "2", "-h"}, "help"},

    {{}, "error: no CODE given"},
    {{"1", "2"}, "error: one CODE at a time"},
    {{"--batch", "f", "1"}, "error: either CODE or --batch"},
    {{"--batch", "f", "-o", "x.bmp"}, "error: with --batch use --out-dir"},
    {{"-o", "x.bmp", "-d", "d", "1"}, "error: either -o or --out-dir"},
    {{"--no-such", "1"}, "error: unknown option '--no-such'"},
    {{"-x", "1"}, "error: unknown option '-x'"},
    {{"--invert=yes", "1"}, "error: --invert takes no value"},
    {{"1", "-o"}, "error: -o needs a value"},
    {{"1", "-o", ""}, "error: -o: the file name is empty"},
    {{"--batch="}, "error: --batch: the file name is empty"},
    // numbers: the system's conversion text, and the routine's 16-bit range
    {{"--font-size", "abc", "1"}, "error: --font-size: 'abc' is not a valid integer value"},
    {{"--angle", "1.5", "1"}, "error: --angle: '1.5' is not a valid integer value"},
    {{"--angle", " 1", "1"}, "error: --angle: ' 1' is not a valid integer value"},
    {{"--angle", "", "1"}, "error: --angle: '' is not a valid integer value"},
    {{"--angle", "32768", "1"}, "error: --angle: 32768 is out of range -32768..32767"},
    {{"-a", "-32769", "1"}, "error: -a: -32769 is out of range -32768..32767"},
    // a font size is one the digits can be drawn in (1 to 1024 pixels at 96 dpi)
    {{"-s", "-32769", "1"}, "error: -s: -32769 is out of range 1..768 (the sizes the digits can be drawn in)"},
    {{"-s", "0", "1"}, "error: -s: 0 is out of range 1..768"},
    {{"--font-size", "769", "1"}, "error: --font-size: 769 is out of range 1..768"},
    {{"-s-5", "1"}, "error: -s: -5 is out of range 1..768"},
    // long values are cut in messages as codes are
    {{"--angle", std::string(131000, '9'), "1"}, "error: --angle: 99999999999999999999... is out of range"},
    {{"--bar-color", std::string(131000, 'x'), "1"}, "error: --bar-color: 'xxxxxxxxxxxxxxxxxxxx...' is not a colour"},
    {{"--font-size", std::string(50, 'z'), "1"},
     "error: --font-size: 'zzzzzzzzzzzzzzzzzzzz...' is not a valid integer value"},
    {{"--" + std::string(131000, 'q'), "1"}, "error: unknown option '--qqqqqqqqqqqqqqqqqqqq...'"},
    {{"-s", "99999999999999999999", "1"}, "error: -s: 99999999999999999999 is out of range"},
    {{"-j", "0", "--batch", "f"}, "error: -j: 0 is out of range 1..1024"},
    {{"--jobs", "-3", "--batch", "f"}, "error: --jobs: -3 is out of range"},
    {{"--bar-color", "#12345", "1"}, "error: --bar-color: '#12345' is not a colour"},
    {{"--fill-color", "#12345G", "1"}, "error: --fill-color: '#12345G' is not a colour"},
    {{"--fill-color", "yellow", "1"}, "error: --fill-color: 'yellow' is not a colour"},
    {{"--format", "gif", "1"}, "error: --format: 'gif' is not a format"},
    // --format and -o's extension must not disagree: both are named; a name
    // without an extension, one that names no format, or '-' takes --format
    {{"--format", "svg", "-o", "x.png", "1"}, "error: --format svg, but -o x.png names a png file"},
    {{"--format", "pdf", "-o", "z.eps", "1"}, "error: --format pdf, but -o z.eps names an eps file"},
    {{"-o", "a.PNG", "--format=bmp", "1"}, "error: --format bmp, but -o a.PNG names a png file"},
    {{"--format", "PNG", "-o", "x.png", "1"}, "single code=1 o=x.png format=png" + kDefaults},
    {{"--format", "png", "-o", "x", "1"}, "single code=1 o=x format=png" + kDefaults},
    {{"--format", "png", "-o", "-", "1"}, "single code=1 o=- format=png" + kDefaults},
};

TEST(ParseArguments, TableOfCommandLines) {
  for (const auto& c : kArgsCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    std::string got;
    try {
      got = Describe(cli::ParseArguments(c.args));
    } catch (const cli::UsageError& e) { got = std::string("error: ") + e.what(); }
    if (c.expected.rfind("error: ", 0) == 0)
      EXPECT_TRUE(got.rfind("error: ", 0) == 0 && got.find(c.expected.substr(7)) != std::string::npos) << got;
    else
      EXPECT_EQ(got, c.expected);
  }
}

// A picture's module is whole pixels: an X under half a pixel at the dpi is
// refused (it would come out a whole pixel, twice or more as wide); vector
// files take any X exactly.
TEST(ParseArguments, AnXUnderHalfAPixelIsRefusedForPictures) {
  const struct {
    std::vector<std::string> args;
    bool refused;
  } cases[] = {
      {{"--x-dim", "0.001", "-o", "x.png", "1"}, true},
      {{"--x-dim", "0.001", "1"}, true},
      {{"--x-dim", "0.13", "--format", "png", "1"}, true},  // 0.49 pixels at 96 dpi
      {{"--x-dim", "0.001", "--dpi", "600", "--report", "1"}, true},
      {{"--x-dim", "0.133", "--format", "png", "1"}, false},  // 0.503 pixels: one
      {{"--x-dim", "0.01", "--dpi", "5080", "1"}, false},     // two pixels
      {{"--x-dim", "0.001", "-o", "x.svg", "1"}, false},
      {{"--x-dim", "0.001", "--format", "pdf", "1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    try {
      cli::ParseArguments(c.args);
      EXPECT_FALSE(c.refused) << "accepted";
    } catch (const cli::UsageError& e) {
      EXPECT_TRUE(c.refused) << e.what();
      EXPECT_NE(std::string(e.what()).find("less than the half pixel a picture can round to one"), std::string::npos)
          << e.what();
    }
  }
  try {
    cli::ParseArguments({"--x-dim", "0.001", "-o", "x.png", "1"});
  } catch (const cli::UsageError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("--x-dim 0.001 mm is 0.004 pixels at 96 dpi, less than", 0), 0u) << e.what();
  }
}

// Type names are taken in any case, as format and colour names are.
TEST(ParseArguments, TypeNamesInAnyCase) {
  const struct {
    std::string name;
    RetailType type;
  } cases[] = {
      {"upca", RetailType::UpcA}, {"UPCA", RetailType::UpcA}, {"Ean8", RetailType::Ean8},   {"UPCE", RetailType::UpcE},
      {"IsBn", RetailType::Isbn}, {"ISSN", RetailType::Issn}, {"EAN13", RetailType::Ean13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cli::ParseArguments({"-t", c.name, "1"}).type, c.type);
  }
  for (const std::string name : {"upc-a", "UPC", "ean 13", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(cli::ParseArguments({"--type", name, "1"}), cli::UsageError);
  }
}

TEST(EffectiveFormat, FromFormatElseOutputExtensionElseBmp) {
  const struct {
    std::vector<std::string> args;
    PictureFormat expected;
  } cases[] = {
      {{"1"}, PictureFormat::Bmp},
      {{"1", "-o", "a.png"}, PictureFormat::Png},
      {{"1", "-o", "A.PnG"}, PictureFormat::Png},
      {{"1", "-o", "png"}, PictureFormat::Bmp},
      {{"1", "-o", "a.png.bmp"}, PictureFormat::Bmp},
      {{"1", "-o", "-", "--format", "png"}, PictureFormat::Png},
      {{"--batch", "f", "--format", "png"}, PictureFormat::Png},
      {{"1", "-o", "label.svg"}, PictureFormat::Svg},
      {{"1", "-o", "LABEL.PDF"}, PictureFormat::Pdf},
      {{"1", "-o", "out/label.eps"}, PictureFormat::Eps},
      {{"1", "-o", "v1.2/label"}, PictureFormat::Bmp},  // the folder's dot is no extension
      {{"1", "-o", ".hidden"}, PictureFormat::Bmp},     // a dot file's name has no extension
      {{"1", "-o", "out/.hidden"}, PictureFormat::Bmp},
      {{"1", "-o", "x.jpg", "--format", "svg"}, PictureFormat::Svg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(cli::EffectiveFormat(cli::ParseArguments(c.args)), c.expected);
  }
  // --format wins over the extension (the command line refuses the two disagreeing).
  Options given;
  given.output = "a.png";
  given.format = PictureFormat::Bmp;
  EXPECT_EQ(cli::EffectiveFormat(given), PictureFormat::Bmp);
}

TEST(ParseBatchLine, SkipsBlankAndCommentLinesAndTrimsBothEnds) {
  using namespace std::string_literals;
  const std::string kSkip = "(skip)";
  const struct {
    std::string line, code;
  } cases[] = {
      {"", kSkip},
      {"   ", kSkip},
      {"\r", kSkip},
      {" \r \r", kSkip},
      {"#", kSkip},
      {"# 4370148114997", kSkip},
      {"#4370148114997", kSkip},
      {"4370148114997", "4370148114997"},
      {"4370148114997\r", "4370148114997"},
      {"4370148114997   ", "4370148114997"},
      {"4370148114997 \r", "4370148114997"},
      // spaces and tabs at both ends are trimmed (as spreadsheets leave
      // them); everything between is the code's
      {" 4370148114997", "4370148114997"},
      {" #4370148114997", kSkip},
      {"4370148114997\t", "4370148114997"},
      {"\t 4370148114997\t\r", "4370148114997"},
      {" \t ", kSkip},
      {"4370148114997\r\t", "4370148114997"},
      {"43701 48114997", "43701 48114997"},
      {"12", "12"},
      {"\0"s + "1 ", "\0"s + "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.line));
    const auto got = cli::ParseBatchLine(c.line);
    EXPECT_EQ(got ? std::string(*got) : kSkip, c.code);
  }
}

// Only 13 ASCII digits ever become a file name; nothing can reach outside
// the output directory or hide as a dot file.
TEST(PictureFileName, NamesOnlyThirteenDigitCodes) {
  EXPECT_EQ(formats::PictureFileName("4370148114997", PictureFormat::Bmp), "4370148114997.bmp");
  EXPECT_EQ(formats::PictureFileName("0000000000000", PictureFormat::Png), "0000000000000.png");
  using namespace std::string_literals;
  for (const std::string& code :
       {"../1234567890"s, "123456/789012"s, ".123456789012"s, "123456789012"s, "12345678901234"s, "123456789012\0"s,
        "\xD9\xA1"
        "23456789012"s,
        ""s})
    EXPECT_THROW(formats::PictureFileName(code, PictureFormat::Bmp), std::exception) << Printable(code);
}

// --help is laid out from the option table: an option added with a long name
// or a long line must still fit a terminal and keep its text in the column.
TEST(Help, FitsEightyColumnsWithEveryOptionTextInOneColumn) {
  std::istringstream lines(cli::HelpText());
  int options = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 80u);
    EXPECT_TRUE(line.empty() || line.back() != ' ');
    if (line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0) {
      ++options;
      ASSERT_GT(line.size(), 25u);
      EXPECT_EQ(line[24], ' ');
      EXPECT_NE(line[25], ' ');
    }
  }
  EXPECT_GT(options, 0);
}

// The font-size range --help states is the one the parser takes.
TEST(Help, StatesTheFontSizesThatDraw) {
  EXPECT_NE(cli::HelpText().find("1 to 768"), std::string::npos);
  EXPECT_NO_THROW(cli::ParseArguments({"-s", "1", "1"}));
  EXPECT_NO_THROW(cli::ParseArguments({"-s", "768", "1"}));
  EXPECT_THROW(cli::ParseArguments({"-s", "0", "1"}), cli::UsageError);
  EXPECT_THROW(cli::ParseArguments({"-s", "769", "1"}), cli::UsageError);
}

}  // namespace
