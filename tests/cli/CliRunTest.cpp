// SPDX-License-Identifier: Apache-2.0
// quillorin-cli as its users run it: the real executable, real files, a real
// decoder and libpng reading the pictures back.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "RecordingSeams.h"
#include "ToolRunner.h"
#include "platform/BmpFile.h"
#include "symbol/barcod.h"

namespace {

namespace fs = std::filesystem;

const std::string kGood = "4370148114997";        // the window's initial code
const std::string kWrongCheck = "4370148114998";  // its check digit changed

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// ---------------------------------------------------------------------------
// Exit statuses and messages of single codes.

struct StatusCase {
  std::vector<std::string> args;
  int status;
  std::vector<std::string> errParts;  // each must appear on standard error
  std::vector<std::string> files;     // what the run leaves in its directory
};

// clang-format off
const StatusCase kStatusCases[] = {
    {{kGood}, 0, {}, {kGood + ".bmp"}},
    {{kGood, "--format", "png"}, 0, {}, {kGood + ".png"}},
    {{"-d", "a/b", kGood}, 0, {}, {"a"}},
    // twelve digits: the check digit is worked out and the file named with all 13
    {{"437014811499"}, 0, {}, {kGood + ".bmp"}},
    {{"43701481149 "}, 1, {"'43701481149 ': wrong length: 12 characters", "no picture"}, {}},
    {{"43701481149970"}, 1, {"wrong length: 14 characters"}, {}},
    {{"43701481149 7"}, 1, {"' ' is not a valid integer value"}, {}},
    {{"--", "-370148114997"}, 1, {"'-' is not a valid integer value"}, {}},
    {{"--no-validate", "xa70148114997"}, 1, {"'x' is not a valid integer value"}, {}},  // the leading digit first
    {{"-o", "no/such/dir/x.bmp", kGood}, 1, {"Cannot create file no/such/dir/x.bmp"}, {}},
    {{kWrongCheck}, 3, {"'4370148114998': check digit 8 is wrong: expected 7 (picture written to 4370148114998.bmp)"},
     {kWrongCheck + ".bmp"}},
    {{"--no-validate", kWrongCheck}, 0, {}, {kWrongCheck + ".bmp"}},
    // --verify: a real decoder reads every picture back
    {{"--verify", kGood}, 0, {}, {kGood + ".bmp"}},
    {{"--verify", "-a", "90", kGood}, 0, {}, {kGood + ".bmp"}},
    {{"--verify", "-a", "180", "--bar-color", "blue", kGood}, 0, {}, {kGood + ".bmp"}},
    {{"--verify", "--invert", kGood}, 4, {"does not scan back to its code (the decoder read nothing)"}, {kGood + ".bmp"}},
    {{"--verify", "-a", "45", kGood}, 4, {"does not scan back"}, {kGood + ".bmp"}},
    {{"--verify", kWrongCheck}, 4, {"check digit 8 is wrong: expected 7", "does not scan back"}, {kWrongCheck + ".bmp"}},
    {{"--verify", "--no-validate", kWrongCheck}, 4, {"does not scan back"}, {kWrongCheck + ".bmp"}},
    // usage errors: a message, a hint, no file
    {{}, 2, {"no CODE given", "Try 'quillorin-cli --help'"}, {}},
    {{"--angle", "90.5", kGood}, 2, {"--angle: '90.5' is not a valid integer value"}, {}},
    {{"--font-size", "40000", kGood}, 2, {"--font-size: 40000 is out of range 1..768"}, {}},
    // an optional value after a space: a report form, or a queue lpstat lists, gets a hint
    {{"--report", "json", kGood}, 2, {"one CODE at a time", "quillorin-cli: did you mean --report=json? (--report "
                                      "takes its value only after '=')\nTry 'quillorin-cli --help'"}, {}},
    {{"--format", "svg", "-o", "x.png", kGood}, 2, {"--format svg, but -o x.png names a png file: name it .svg"}, {}},
    {{"--format", "pdf", "-o", "z.eps", kGood}, 2, {"--format pdf, but -o z.eps names an eps file"}, {}},
};
// clang-format on

TEST(QuillorinCli, ExitStatusesMessagesAndFiles) {
  for (const auto& c : kStatusCases) {
    std::string joined;
    for (const auto& a : c.args) joined += " " + a;
    SCOPED_TRACE(joined);
    ScratchDir dir;
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");  // nothing on standard output unless asked
    for (const auto& part : c.errParts) EXPECT_TRUE(Contains(run.err, part)) << run.err;
    if (c.errParts.empty()) { EXPECT_EQ(run.err, ""); }
    EXPECT_EQ(Listing(dir.path()), c.files);
  }
}

TEST(QuillorinCli, HelpAndVersionGoToStandardOutput) {
  ScratchDir dir;
  const ToolRun help = RunTool({"--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"Usage: quillorin-cli", "--batch FILE", "Exit status:", "  4  with --verify"})
    EXPECT_TRUE(Contains(help.out, part)) << part;
  const ToolRun version = RunTool({"--version"}, dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("quillorin-cli ", 0), 0u) << version.out;
}

// A picture is not for a terminal: "-o -" onto one is refused with a hint and
// nothing reaches the screen; onto a pipe or file the picture still goes out.
TEST(QuillorinCli, PictureOntoATerminalIsRefused) {
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"bmp", {"4370148114997", "-o", "-"}},
      {"png", {"4370148114997", "-o", "-", "--format", "png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const ToolRun onTerminal = RunToolOnTerminal(c.args, dir.path());
    EXPECT_EQ(onTerminal.status, 2) << onTerminal.err;
    EXPECT_EQ(onTerminal.out.size(), 0u);  // bytes that reached the terminal
    EXPECT_TRUE(Contains(onTerminal.err, "not write a picture to a terminal")) << onTerminal.err;
    EXPECT_TRUE(Contains(onTerminal.err, "-o FILE")) << onTerminal.err;
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{});
    const ToolRun piped = RunTool(c.args, dir.path());
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The very picture the same command writes to a file.
    std::vector<std::string> toFile = c.args;
    *std::find(toFile.begin(), toFile.end(), "-") = "picture";
    ASSERT_EQ(RunTool(toFile, dir.path()).status, 0);
    EXPECT_GT(piped.out.size(), 100u);
    EXPECT_EQ(piped.out, ReadFile(dir / "picture"));
  }
}

// ---------------------------------------------------------------------------
// The pictures are the routine's, byte for byte.

struct Drawing {
  std::vector<std::string> args;
  TColor bar;
  std::int16_t size, angle;
  TColor fill;
  bool validate, invert;
};

// clang-format off
const Drawing kDrawings[] = {
    {{}, clBlack, 10, 0, clBlack, true, false},
    {{"--bar-color", "red", "-s", "14", "-a", "45", "--fill-color", "#00FF00", "-i"}, clRed, 14, 45, clLime, true, true},
    {{"-a", "90", "--bar-color", "#123456"}, RGB(0x12, 0x34, 0x56), 10, 90, clBlack, true, false},
    {{"-a", "-30", "--fill-color", "blue", "--no-validate"}, clBlack, 10, -30, clBlue, false, false},
    {{"-a", "180", "-s", "7", "--invert"}, clBlack, 7, 180, clBlack, true, true},
};
// clang-format on

std::string RoutineBmp(const std::string& code, const Drawing& d, const fs::path& dir) {
  RecordingMessageBox box;  // a wrong check digit is reported there
  auto picture = CreateEan13Bitmap(code, d.bar, d.size, d.angle, d.fill, false, d.validate, d.invert);
  if (!picture) return {};
  picture->SaveToFile((dir / "routine.bmp").string());
  return ReadFile(dir / "routine.bmp");
}

TEST(QuillorinCli, WritesTheRoutinesPictureByteForByte) {
  for (const auto& d : kDrawings) {
    for (const std::string& code : {kGood, kWrongCheck}) {
      SCOPED_TRACE(testing::PrintToString(d.args) + " " + code);
      ScratchDir dir;
      const std::string expected = RoutineBmp(code, d, dir.path());
      ASSERT_FALSE(expected.empty());

      std::vector<std::string> args = d.args;
      args.insert(args.end(), {code, "-o", "tool.bmp"});
      RunTool(args, dir.path());
      EXPECT_TRUE(ReadFile(dir / "tool.bmp") == expected);

      args.back() = "-";  // the same bytes on standard output
      EXPECT_TRUE(RunTool(args, dir.path()).out == expected);
    }
  }
}

// ---------------------------------------------------------------------------
// PNG: libpng reads back the BMP's pixels, 24-bit, at 96 dpi.

struct PngRead {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> bgr;  // rows top to bottom, no padding
};

PngRead ReadPngPixels(const fs::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngRead r;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return r;
  image.format = PNG_FORMAT_BGR;
  r.bgr.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, r.bgr.data(), 0, nullptr)) return {};
  r.width = image.width;
  r.height = image.height;
  return r;
}

std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint8_t(s[at + 3]);
}

std::uint32_t LittleEndian32(const std::string& s, std::size_t at) {
  return std::uint8_t(s[at]) | (std::uint32_t(std::uint8_t(s[at + 1])) << 8) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 16) | (std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}

// The data of the first chunk of this type, by walking the file's chunks.
std::string PngChunk(const std::string& png, const char* type) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian32(png, at);
    if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
    at += 12 + length;
  }
  return {};
}

// The BMP's pixels as rows from the top, without padding.
std::vector<std::uint8_t> BmpPixels(const std::string& bmp, int width, int height) {
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bgr;
  for (int y = height - 1; y >= 0; --y) {
    const char* row = bmp.data() + kBmpHeaderBytes + stride * static_cast<std::size_t>(y);
    bgr.insert(bgr.end(), row, row + width * 3);
  }
  return bgr;
}

// Grey (0) when every pixel is grey, a palette (3) for at most 256 colours,
// else RGB (2): whichever holds the pixels losslessly in the fewest bytes.
int ExpectedColourType(const std::vector<std::uint8_t>& bgr) {
  bool grey = true;
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) {
    grey = grey && bgr[i] == bgr[i + 1] && bgr[i + 1] == bgr[i + 2];
    colours.insert(bgr[i] | (std::uint32_t{bgr[i + 1]} << 8) | (std::uint32_t{bgr[i + 2]} << 16));
  }
  return grey ? 0 : colours.size() <= 256 ? 3 : 2;
}

// The size of the same pixels written as 24-bit RGB with libpng's defaults:
// no PNG the tool writes may be larger.
std::size_t DefaultPngSize(const PngRead& read) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = read.width;
  image.height = read.height;
  image.format = PNG_FORMAT_BGR;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, read.bgr.data(), 0, nullptr)) return 0;
  return size + 21;  // the pHYs chunk the tool adds
}

TEST(QuillorinCli, PngHoldsTheBmpsPixelsAt96Dpi) {
  for (const auto& d : kDrawings) {
    SCOPED_TRACE(testing::PrintToString(d.args));
    ScratchDir dir;
    std::vector<std::string> args = d.args;
    args.insert(args.end(), {kGood, "-o", "p.bmp"});
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);
    args.back() = "p.png";
    ASSERT_EQ(RunTool(args, dir.path()).status, 0);

    const std::string bmp = ReadFile(dir / "p.bmp"), png = ReadFile(dir / "p.png");
    const PngRead read = ReadPngPixels(dir / "p.png");
    ASSERT_GT(read.width, 0u);
    ASSERT_GT(bmp.size(), kBmpHeaderBytes);
    const int width = static_cast<int>(LittleEndian32(bmp, 18));
    const int height = static_cast<int>(LittleEndian32(bmp, 22));
    EXPECT_EQ(static_cast<int>(read.height), height);
    EXPECT_EQ(static_cast<int>(read.width), width);
    EXPECT_TRUE(read.bgr == BmpPixels(bmp, width, height));

    const std::string ihdr = PngChunk(png, "IHDR");
    ASSERT_EQ(ihdr.size(), 13u);
    EXPECT_EQ(ihdr[8], 8);                             // bit depth
    EXPECT_EQ(ihdr[9], ExpectedColourType(read.bgr));  // grey, palette or RGB; never alpha
    EXPECT_LE(png.size(), DefaultPngSize(read));
    const std::string phys = PngChunk(png, "pHYs");
    ASSERT_EQ(phys.size(), 9u);
    EXPECT_EQ(BigEndian32(phys, 0), 3780u);
    EXPECT_EQ(BigEndian32(phys, 4), 3780u);
    EXPECT_EQ(phys[8], 1);  // per metre
  }
}

// ---------------------------------------------------------------------------
// Batches.

// Line by line: what each does.
// clang-format off
const std::string kBatch =
    "# labels for shelf 4\n"                 // 1 comment
    "4370148114997\n"                         // 2 written
    "\n"                                      // 3 blank
    "4820000000000\r\n"                       // 4 written (CRLF)
    "4370148114997   \n"                      // 5 the same code again: the same file
    "123\n"                                   // 6 wrong length
    "4370148114998\n"                         // 7 wrong check digit: written, reported
    "../1234567890\n"                         // 8 thirteen characters, not digits: no picture, no file anywhere
    + std::string(5000, '7') + "\n"           // 9 wrong length, too long to keep
    + "0000000000000" + std::string(5000, ' ') + "\n"  // 10 written: only blanks after the code
    + "   \r\n"                               // 11 blank
    + "4370148114997";                        // 12 again, with no newline at the end

void ExpectBatchOutcome(const ToolRun& run, const fs::path& out) {
  EXPECT_EQ(run.status, 1) << run.err;
  // clang-format on
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Listing(out), (std::vector<std::string>{"0000000000000.bmp", "4370148114997.bmp", "4370148114998.bmp",
                                                    "4820000000000.bmp"}));
  for (const char* part : {
           "line 6: '123': wrong length: 3 characters",
           "line 7: '4370148114998': check digit 8 is wrong: expected 7 (picture written to ",
           "line 8: '../1234567890': ",
           "line 9: '77777777777777777777'...: wrong length: 5000 characters",
           "6 done, 3 failed, 1 with a wrong check digit, ",
       })
    EXPECT_TRUE(Contains(run.err, part)) << part << "\n" << run.err;
  EXPECT_EQ(LineCount(run.err), 5) << run.err;  // four lines' messages and the summary
}

TEST(QuillorinCli, BatchWritesGoodLinesReportsBadOnesAndGoesOn) {
  const struct {
    std::vector<std::string> args;
    bool fromStdin;
  } runs[] = {
      {{"--batch", "../codes.txt", "-j", "1"}, false},
      {{"--batch", "../codes.txt", "-j", "3"}, false},
      {{"--batch", "-", "--jobs=2"}, true},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::PrintToString(r.args));
    ScratchDir dir;
    WriteFile(dir / "codes.txt", kBatch);
    fs::create_directory(dir / "work");
    std::vector<std::string> args = r.args;
    args.insert(args.end(), {"--out-dir", "pictures/new"});  // made with its parent
    const ToolRun run = RunTool(args, dir / "work", r.fromStdin ? kBatch : "");
    ExpectBatchOutcome(run, dir / "work/pictures/new");
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"codes.txt", "work"}));
    EXPECT_EQ(Listing(dir / "work"), std::vector<std::string>{"pictures"});
    // A duplicate is drawn into the same file, identical to a single run's.
    ASSERT_EQ(RunTool({kGood, "-o", "single.bmp"}, dir.path()).status, 0);
    EXPECT_TRUE(ReadFile(dir / "work/pictures/new/4370148114997.bmp") == ReadFile(dir / "single.bmp"));
  }
}

TEST(QuillorinCli, BatchStatusIsTheWorstOutcome) {
  const struct {
    std::string lines;
    std::vector<std::string> extra;
    int status;
  } cases[] = {
      {"4370148114997\n4820000000000\n", {}, 0},
      {"# nothing to do\n\n", {}, 0},
      {"4370148114997\n4370148114998\n", {}, 3},
      {"4370148114998\n", {"--no-validate"}, 0},
      {"4370148114997\n4370148114998\n", {"--verify"}, 4},
      {"4370148114997\n", {"--verify", "-i"}, 4},
      {"4370148114998\n12\n", {"--verify"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    ScratchDir dir;
    std::vector<std::string> args{"--batch", "-"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolRun run = RunTool(args, dir.path(), c.lines);
    EXPECT_EQ(run.status, c.status) << run.err;
  }
}

// --quiet: only the bad lines' messages, no summary; the exit status is unchanged.
TEST(QuillorinCli, QuietBatchSaysOnlyWhatFailed) {
  ScratchDir dir;
  const ToolRun run = RunTool({"--batch", "-", "-q"}, dir.path(), kGood + "\n123\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillorin-cli: line 2: '123': wrong length: 3 characters, an EAN-13 code has 13; no picture\n");
  const ToolRun quietGood = RunTool({"--quiet", "--batch", "-"}, dir.path(), kGood + "\n");
  EXPECT_EQ(quietGood.status, 0);
  EXPECT_EQ(quietGood.err, "");
}

std::string ManyCodes(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += kGood + "\n";
  return lines;
}

// With standard error a file (2> err.txt) a batch draws no progress bar: no
// carriage return, no escape sequence. The input pauses past the time a bar
// would first be drawn, so that a batch that drew one would draw it here.
TEST(QuillorinCli, NoProgressBarWhenStandardErrorIsAFile) {
  ScratchDir dir;
  const ToolRun run = RunToolWithPausedInput({"--batch", "-", "-d", "out"}, dir.path(), ManyCodes(300),
                                             std::chrono::milliseconds(800), ManyCodes(700));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "1000 done")) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\033'), std::string::npos) << run.err;
}

// A directory that cannot hold the pictures is one message, before any
// line is read; a name taken by a directory fails that line only.
TEST(QuillorinCli, BatchOutputDirectoryProblems) {
  ScratchDir dir;
  WriteFile(dir / "plain-file", "");
  for (const char* outDir : {"plain-file/sub", "plain-file"}) {
    SCOPED_TRACE(outDir);
    const ToolRun run = RunTool({"--batch", "-", "-d", outDir}, dir.path(), ManyCodes(2000));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_TRUE(Contains(run.err, outDir)) << run.err;
  }

  fs::create_directories(dir / "out/4370148114997.bmp");
  const ToolRun run = RunTool({"--batch", "-", "-d", "out", "-j", "2"}, dir.path(), "4370148114997\n4820000000000\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "line 1: '4370148114997': Cannot create file out/4370148114997.bmp")) << run.err;
  EXPECT_TRUE(Contains(run.err, "1 done, 1 failed")) << run.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "out/4820000000000.bmp"));
}

// Where the directory refuses writing (not for root, who may write anyway),
// the run stops with one message instead of one per line.
TEST(QuillorinCli, BatchIntoAReadOnlyDirectoryIsOneError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
  ScratchDir dir;
  fs::create_directory(dir / "ro");
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  const ToolRun run = RunTool({"--batch", "-", "-d", "ro"}, dir.path(), ManyCodes(2000));
  fs::permissions(dir / "ro", fs::perms::owner_all);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "cannot write to directory ro")) << run.err;
  EXPECT_TRUE(Listing(dir / "ro").empty());
}

// ---------------------------------------------------------------------------
// Batch files as spreadsheets and other programs export them.

// A plain list with a byte-order mark, a tab after a code, a space before one.
TEST(QuillorinCli, BatchIgnoresAByteOrderMarkAndBlanksAtTheEnds) {
  ScratchDir dir;
  WriteFile(dir / "codes.txt",
            "\xEF\xBB\xBF"
            "4006380000018\r\n 4370148114997\t\n\t5901234123457 \n");
  const ToolRun run = RunTool({"--batch", "codes.txt", "-d", "out", "-q"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Listing(dir / "out"),
            (std::vector<std::string>{"4006380000018.bmp", "4370148114997.bmp", "5901234123457.bmp"}));
}

// --column: one field of each line of a CSV or TSV file, by its number or by
// its header's name; a line that still fails names its number, the field and
// the reason.
TEST(QuillorinCli, BatchTakesAColumnOfADelimitedFile) {
  const std::string csv =
      "\xEF\xBB\xBF"
      "sku;GTIN;name\r\n"                         // 1 the header
      "1;4006380000018;Milch 1,5%\r\n"            // 2
      "2;\"4370148114997\";\"Brot; hell\"\r\n"    // 3 quoted, the delimiter in quotes
      "3;4370-1481-1499-7;K\xC3\xA4se\r\n"        // 4 hyphens
      "4;43701481149X7;x\r\n"                     // 5 a letter
      "5;;leer\r\n"                               // 6 empty
      "6\r\n"                                     // 7 too few fields
      ";;\r\n"                                    // 8 blank: skipped
      "7; 5901234123457 ;\"zwei\r\nZeilen\"\r\n"  // 9 a line break in quotes
      "8;4006381333931;x\r\n";                    // 11
  const std::vector<std::string> written = {"4006380000018.bmp", "4006381333931.bmp", "4370148114997.bmp",
                                            "5901234123457.bmp"};
  const std::vector<std::string> messages = {
      "quillorin-cli: line 4: '4370-1481-1499-7': hyphens are not allowed in an EAN-13 code; no picture",
      "quillorin-cli: line 5: '43701481149X7': 'X' is not a digit; no picture",
      "quillorin-cli: line 6: column 'gtin' (field 2) is empty; no picture",
      "quillorin-cli: line 7: no column 'gtin' (field 2): the line has 1 field, split at ';'; no picture",
  };
  ScratchDir dir;
  WriteFile(dir / "codes.csv", csv);
  const ToolRun run = RunTool({"--batch", "codes.csv", "--column", "gtin", "-d", "out", "-q", "-j", "1"}, dir.path());
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (const auto& m : messages) expected += m + "\n";
  EXPECT_EQ(run.err, expected);
  EXPECT_EQ(Listing(dir / "out"), written);

  // The same by number, from a TSV file on standard input.
  std::string tsv = csv.substr(3);
  std::replace(tsv.begin(), tsv.end(), ';', '\t');
  const ToolRun byNumber = RunTool({"--batch", "-", "--column", "2", "-d", "out2", "-q", "-j", "1"}, dir.path(), tsv);
  EXPECT_EQ(byNumber.status, 1);
  EXPECT_TRUE(Contains(byNumber.err, "line 1: 'GTIN': 'G' is not a digit; no picture")) << byNumber.err;
  EXPECT_TRUE(Contains(byNumber.err, "line 7: no field 2: the line has 1 field, split at tabs")) << byNumber.err;
  EXPECT_EQ(Listing(dir / "out2"), written);

  // Sheets and the report read the same lines.
  const ToolRun sheet =
      RunTool({"--batch", "codes.csv", "--column", "gtin", "--sheet", "L7160", "-o", "s.pdf", "-q"}, dir.path());
  EXPECT_EQ(sheet.status, 1);
  EXPECT_TRUE(Contains(sheet.err,
                       "line 4: '4370-1481-1499-7': hyphens are not allowed in an EAN-13 code; its label "
                       "stays empty"))
      << sheet.err;
  EXPECT_TRUE(fs::exists(dir / "s.pdf"));
  const ToolRun report = RunTool({"--batch", "codes.csv", "--column", "gtin", "--report=json"}, dir.path());
  EXPECT_TRUE(Contains(report.out, "{\"code\":\"5901234123457\",\"line\":9,")) << report.out;
  EXPECT_TRUE(Contains(report.out,
                       "{\"code\":\"43701481149X7\",\"line\":5,\"verdict\":\"fail\",\"reasons\":[\"no "
                       "symbol: 'X' is not a digit\"]}"))
      << report.out;
}

TEST(QuillorinCli, BatchColumnErrors) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // part of standard error
  } cases[] = {
      {{"--batch", "codes.csv", "--column", "gtin", "-d", "out"},
       1,
       "quillorin-cli: codes.csv: no column is named 'gtin' in line 1 (its columns: 'sku', 'ean')\n"},
      {{"--batch", "codes.csv", "--column", "0", "-d", "out"}, 2, "--column: 0 is out of range 1..100000"},
      {{"--batch", "codes.csv", "--column=", "-d", "out"}, 2, "--column: give a field's number or its name"},
      {{"4006380000018", "--column", "2"}, 2, "--column reads the fields of a batch file: give --batch FILE"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += " " + a;
    SCOPED_TRACE(joined);
    ScratchDir dir;
    WriteFile(dir / "codes.csv", "sku,ean\n1,4006380000018\n");
    const ToolRun run = RunTool(c.args, dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
    EXPECT_TRUE(!fs::exists(dir / "out") || Listing(dir / "out").empty());  // no picture
  }
}

}  // namespace
