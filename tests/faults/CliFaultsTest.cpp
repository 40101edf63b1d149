// SPDX-License-Identifier: Apache-2.0
// quillorin-cli, the real executable, writing where the file system works
// against it, and reading batches that are long, odd or not text at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "FaultDirs.h"
#include "FaultScenes.h"
#include "ToolUnderTest.h"

using namespace faults;

namespace {

const fs::path kCli = ToolUnderTest(QUILLORIN_CLI);
const std::string kCode = "4370148114997";
const std::string kPictureName = kCode + ".bmp";
constexpr std::uintmax_t kBmpBytes = 54 + 632 * 75;  // a 210 x 75 picture

// The code with its check digit for twelve digits.
std::string WithCheckDigit(std::string twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Distinct valid codes.
std::vector<std::string> Codes(int n) {
  std::vector<std::string> codes;
  for (int i = 0; i < n; ++i) {
    std::string twelve = std::to_string(400000000000LL + i * 7919LL);
    codes.push_back(WithCheckDigit(twelve));
  }
  return codes;
}

// The tool's own lines on standard error (a sanitizer's statistics left out).
long ToolLines(const std::string& err) {
  long n = 0;
  for (std::size_t at = 0; (at = err.find("quillorin-cli:", at)) != std::string::npos; ++at)
    if (at == 0 || err[at - 1] == '\n') ++n;
  return n;
}

// What the tool writes for the code when nothing is in the way.
const std::string& ReferencePicture() {
  static const std::string bytes = [] {
    FaultDir clean;
    const RunResult r = faults::Run(kCli, {kCode, "-o", (clean / "ref.bmp").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadAll(clean / "ref.bmp");
  }();
  return bytes;
}

// Every entry is a complete picture named after a valid code: nothing half
// written, no temporary file.
void ExpectOnlyCompletePictures(const fs::path& dir) {
  static const std::regex name("[0-9]{13}\\.bmp");
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(std::regex_match(n, name)) << "stray entry " << n;
    EXPECT_EQ(fs::file_size(e.path()), kBmpBytes) << n;
  }
}

struct Invocation {
  const char* what;
  // The arguments, the working directory and the input for writing the
  // picture of kCode into the scene's target.
  std::function<std::vector<std::string>(const Scene&, RunOptions&)> args;
  bool batch;
};

// clang-format off
const Invocation kInvocations[] = {
    {"-o with a full path", [](const Scene& s, RunOptions&) {
       return std::vector<std::string>{kCode, "-o", s.target().string()};
     }, false},
    {"the default name in the current directory", [](const Scene& s, RunOptions& o) {
       o.workingDirectory = s.dir;
       return std::vector<std::string>{kCode};
     }, false},
    {"a batch from standard input into --out-dir", [](const Scene& s, RunOptions& o) {
       o.input = "# one picture\n" + kCode + "\n";
       return std::vector<std::string>{"--batch", "-", "--out-dir", s.dir.string(), "--jobs", "2"};
     }, true},
};
// clang-format on

class CliOutputFaults : public ::testing::TestWithParam<FaultCase> {};

std::string NameOf(const ::testing::TestParamInfo<FaultCase>& info) { return CaseName(info.param); }

}  // namespace

TEST_P(CliOutputFaults, OneClearErrorAndNoTrace) {
  const FaultCase& c = GetParam();
  const std::string& reference = ReferencePicture();
  for (const Invocation& inv : kInvocations) {
    SCOPED_TRACE(inv.what);
    FaultDir scratch;
    Scene s;
    s.PlaceIn(scratch.Path());
    s.name = kPictureName;
    if (auto reason = c.prepare(s); !reason.empty()) { GTEST_SKIP() << c.what << ": " << reason; }
    const auto rootBefore = Entries(s.root);
    auto dirBefore = Entries(s.dir);
    RunOptions options;
    options.fileSizeLimit = s.fileSizeLimit;
    const auto args = inv.args(s, options);
    const RunResult r = faults::Run(kCli, args, options);

    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.out, "") << "nothing on standard output unless asked";
    // Errors are few and short: one for the code, perhaps one that stopped
    // the run, and the batch's summary.
    EXPECT_LE(ToolLines(r.err), inv.batch ? 3 : 1) << r.err;
    switch (c.outcome) {
      case Outcome::Written:
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(fs::status(s.target())));  // the file itself or where a link leads
        EXPECT_TRUE(ReadAll(s.target()) == reference) << "not the picture";
        dirBefore.insert(kPictureName);
        break;
      case Outcome::IntoNode: EXPECT_EQ(r.exitCode, 0) << r.err; break;
      case Outcome::CannotCreate:
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(r.err.find("Cannot create file") != std::string::npos ||
                    (inv.batch && r.err.find("cannot write to directory") != std::string::npos))
            << r.err;
        break;
      case Outcome::WriteError:
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("Stream write error"), std::string::npos) << r.err;
        break;
      case Outcome::NodeKept: EXPECT_EQ(r.exitCode, 1) << r.err; break;
    }
    // A batch names each code's fault and ends with its count, unless the
    // output directory was refused before the first line.
    if (inv.batch && r.err.find("cannot write to directory") == std::string::npos) {
      const bool written = c.outcome == Outcome::Written || c.outcome == Outcome::IntoNode;
      const std::string done = written ? " 1 done" : " 0 done";
      EXPECT_NE(r.err.find(done), std::string::npos) << r.err;
    }
    ExpectAftermath(c, s, dirBefore, rootBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, CliOutputFaults, ::testing::ValuesIn(FaultCases().begin(), FaultCases().end()),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Nodes, CliOutputFaults, ::testing::ValuesIn(NodeCases().begin(), NodeCases().end()), NameOf);

// Standard output on a full device: the picture and the texts asked for.
TEST(CliStandardOutput, FullDeviceIsAWriteErrorNotSilence) {
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  struct Case {
    std::vector<std::string> args;
    std::string message;  // expected on standard error, "" for any
  } cases[] = {
      {{kCode, "-o", "-"}, "Stream write error"},
      {{"--help"}, ""},
      {{"--version"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    RunOptions o;
    o.outputFile = "/dev/full";
    const RunResult r = faults::Run(kCli, c.args, o);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    if (!c.message.empty()) { EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err; }
  }
}

// A directory that fills up part way through a batch: the run stops with one
// clear error and says how many pictures it wrote, and those are whole.
TEST(CliBatchLimits, DirectoryFillingUpStopsWithACount) {
  const auto codes = Codes(60);
  std::string input;
  for (const auto& code : codes) input += code + "\n";
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    FaultDir scratch;
    const fs::path dir = scratch / "out";
    fs::create_directory(dir);
    // About twenty pictures fit (each takes twelve pages).
    if (auto reason = MountTmpfs(dir, "size=1m"); !reason.empty()) {
      GTEST_SKIP() << "a small file system needs a mount: " << reason;
    }
    RunOptions o;
    o.input = input;
    const RunResult r = faults::Run(kCli, {"--batch", "-", "--out-dir", dir.string(), "--jobs", jobs}, o);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Stream write error"), std::string::npos) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("stopped: ([0-9]+) done"))) << r.err;
    const auto done = std::stoul(m[1]);
    EXPECT_GT(done, 0u);
    EXPECT_LT(done, codes.size());
    EXPECT_EQ(Entries(dir).size(), done) << r.err;
    ExpectOnlyCompletePictures(dir);
    EXPECT_LE(ToolLines(r.err), 3) << "one error, not one per code:\n" << r.err;
  }
}

namespace {

// The lines a stopped batch names as not written ("lines 6-8, 22, 23, 25 and
// 28 to the end not written: REASON"), up to the last line of the input.
std::set<unsigned long> LinesNotWritten(const std::string& err, const std::string& reason, unsigned long lastLine) {
  std::set<unsigned long> lines;
  std::smatch m;
  if (!std::regex_search(err, m, std::regex("lines? ([-0-9, a-z]+) not written: " + reason))) return lines;
  const std::string list = std::regex_replace(m[1].str(), std::regex(" and "), ", ");
  static const std::regex item("([0-9]+)(-([0-9]+)| to the end)?");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it) {
    const unsigned long first = std::stoul((*it)[1]);
    const unsigned long last = (*it)[3].matched ? std::stoul((*it)[3]) : (*it)[2].matched ? lastLine : first;
    for (unsigned long l = first; l <= last; ++l) lines.insert(l);
  }
  return lines;
}

// Whether a picture is the one written where nothing was in the way: the
// same bytes, or for SVG (whose element ids count the drawings of the run)
// a whole document of the same size.
bool SamePicture(const std::string& got, const std::string& reference) {
  if (reference.rfind("<?xml", 0) != 0) return got == reference;
  return got.size() + 4 > reference.size() && got.size() < reference.size() + 4 &&
         got.find("</svg>", got.size() - 8) != std::string::npos;
}

}  // namespace

// A disk that fills up under a batch of several workers: the pictures of
// some lines fail while others after them still fit, and the workers' queue
// holds lines taken but not begun. Every line is accounted for: its whole
// picture is there, or the closing message names it, and the summary counts
// the failures, so that running the named lines again leaves no hole.
TEST(CliBatchLimits, FullDiskWithSeveralWorkersNamesEveryLineNotWritten) {
  constexpr unsigned long kLines = 200;
  const auto codes = Codes(static_cast<int>(kLines));
  std::string input;
  for (const auto& code : codes) input += code + "\n";
  for (const char* format : {"svg", "png", "bmp"}) {
    FaultDir scratch;
    WriteAll(scratch / "b200.txt", input);
    const fs::path whole = scratch / "whole";
    const RunResult reference =
        faults::Run(kCli, {"--batch", (scratch / "b200.txt").string(), "--format", format, "-d", whole.string()});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    for (const char* jobs : {"8", "1"}) {
      SCOPED_TRACE(std::string("--format ") + format + " --jobs " + jobs);
      const fs::path full = scratch / (std::string("full-") + jobs);
      fs::create_directory(full);
      if (auto reason = MountTmpfs(full, "size=200k"); !reason.empty()) {
        GTEST_SKIP() << "a full disk needs a small mount: " << reason;
      }
      const RunResult r = faults::Run(
          kCli, {"--batch", (scratch / "b200.txt").string(), "--format", format, "-d", full.string(), "-j", jobs});
      EXPECT_EQ(r.signal, 0) << r.err;
      EXPECT_EQ(r.exitCode, 1) << r.err;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.err, m, std::regex("stopped: ([0-9]+) done, ([0-9]+) failed"))) << r.err;
      EXPECT_GE(std::stoul(m[2]), 1u) << "a picture the disk refused is a failure:\n" << r.err;
      const auto missing = LinesNotWritten(r.err, "No space left on device", kLines);
      ASSERT_FALSE(missing.empty()) << "no line is named as not written:\n" << r.err;
      unsigned long written = 0;
      for (unsigned long line = 1; line <= kLines; ++line) {
        const std::string name = codes[line - 1] + "." + format;
        const bool there = fs::exists(full / name);
        EXPECT_NE(there, missing.count(line) == 1)
            << "line " << line << (there ? " is written and named" : " is lost") << ":\n"
            << r.err;
        if (there) { EXPECT_TRUE(SamePicture(ReadAll(full / name), ReadAll(whole / name))) << name << " is not whole"; }
        written += there;
      }
      EXPECT_EQ(std::stoul(m[1]), written) << r.err;
      EXPECT_EQ(Entries(full).size(), written) << "no temporary file is left";
      EXPECT_LE(ToolLines(r.err), 3) << "one error, the summary and the lines not written:\n" << r.err;
      UnmountBelow(full);
    }
  }
}

// Workers the system will not start: the address space holds fewer stacks
// than --jobs asks for, or none of the size the stack limit gives a thread.
// The batch goes on with fewer (or in one thread), says so, and writes every picture.
TEST(CliBatchLimits, WorkersThatCannotStartLeaveTheBatchToFewer) {
  struct Case {
    const char* what;
    int resource;
    rlim_t limit;
    const char* jobs;
    std::string skip;  // why this machine cannot, or ""
  };
  std::string overcommit;
  if (std::ifstream("/proc/sys/vm/overcommit_memory") >> overcommit; overcommit == "1")
    overcommit = "every mapping is granted here (vm.overcommit_memory = 1)";
  else
    overcommit.clear();
  const Case cases[] = {
      {"100 MB of address space, 64 workers", RLIMIT_AS, 100000 * 1024, "64",
#if defined(__SANITIZE_ADDRESS__)
       "AddressSanitizer's shadow memory does not fit an address space limit"
#else
       ""
#endif
      },
      {"a terabyte of stack for every thread, 4 workers", RLIMIT_STACK, rlim_t{1} << 40, "4", overcommit},
  };
  const auto codes = Codes(200);
  std::string input;
  for (const auto& code : codes) input += code + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.skip.empty()) {
      std::printf("[ skipped  ] %s: %s\n", c.what, c.skip.c_str());
      continue;
    }
    FaultDir scratch;
    WriteAll(scratch / "b200.txt", input);
    RunOptions o;
    o.limits = {{c.resource, c.limit}};
    const RunResult r = faults::Run(
        kCli, {"--batch", (scratch / "b200.txt").string(), "-d", (scratch / "out").string(), "-q", "-j", c.jobs}, o);
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find(std::string(" of ") + c.jobs + " workers could start ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the batch runs with "), std::string::npos) << r.err;
    EXPECT_EQ(Entries(scratch / "out").size(), codes.size()) << r.err;
    ExpectOnlyCompletePictures(scratch / "out");
  }
}

// A picture past the size limit is refused with its size before it is
// drawn (turned by 45 degrees, the largest symbol would take some 730 MB on
// the way); the largest upright one is still drawn.
TEST(CliPictureLimits, APictureTooLargeIsRefusedBeforeItIsDrawn) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"--module", "64", "--gs1", "--angle", "45", kCode + "+12345", "-o", "big.png"}, 1},
      {{"--module", "64", "--gs1", "--angle", "45", "--batch", "-", "-d", "pictures"}, 1},
      {{"--module", "64", "--gs1", kCode + "+12345", "-o", "big.png"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    FaultDir scratch;
    RunOptions o;
    o.workingDirectory = scratch.Path();
    o.input = kCode + "+12345\n";
    const RunResult r = faults::Run(kCli, c.args, o);
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.exitCode == 0) {
      EXPECT_TRUE(fs::exists(scratch / "big.png")) << r.err;
      continue;
    }
    EXPECT_NE(r.err.find("the picture would be 11085 x 11085 pixels, more than the 64 megapixels a picture may have"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(scratch / "big.png"));
    EXPECT_TRUE(!fs::exists(scratch / "pictures") || Entries(scratch / "pictures").empty());
  }
}

namespace {

struct BatchCase {
  const char* what;
  std::string input;
  std::vector<std::string> pictures;  // the codes whose pictures must be written
  int exitCode;
  std::vector<std::string> messages;  // each must appear on standard error
};

std::vector<BatchCase> BatchCases() {
  const auto codes = Codes(3);
  std::vector<BatchCase> cases;
  cases.push_back({"a line of a megabyte between two codes",
                   codes[0] + "\n" + std::string(1 << 20, '7') + "\n" + codes[1] + "\n",
                   {codes[0], codes[1]},
                   1,
                   {"line 2: '77777777777777777777'...: wrong length: 1048576 characters"}});
  cases.push_back(
      {"a megabyte line of a comment", "#" + std::string(1 << 20, 'x') + "\n" + codes[0], {codes[0]}, 0, {}});
  cases.push_back({"no newline at the end", codes[0] + "\n" + codes[1], {codes[0], codes[1]}, 0, {" 2 done"}});
  cases.push_back({"nothing but a code without newline", codes[2], {codes[2]}, 0, {" 1 done"}});
  cases.push_back({"an empty file", "", {}, 0, {" 0 done, 0 failed"}});
  cases.push_back({"CR LF line ends and trailing blanks",
                   codes[0] + "\r\n" + codes[1] + "   \r\n\r\n",
                   {codes[0], codes[1]},
                   0,
                   {}});
  return cases;
}

}  // namespace

TEST(CliBatchLimits, LongOddAndUnterminatedLines) {
  for (const BatchCase& c : BatchCases()) {
    SCOPED_TRACE(c.what);
    for (bool fromPipe : {false, true}) {
      SCOPED_TRACE(fromPipe ? "from a pipe" : "from a file");
      FaultDir scratch;
      WriteAll(scratch / "codes.txt", c.input);
      RunOptions o;
      if (fromPipe) o.input = c.input;
      const std::string batch = fromPipe ? "-" : (scratch / "codes.txt").string();
      const RunResult r = faults::Run(kCli, {"--batch", batch, "--out-dir", (scratch / "out").string()}, o);
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
      for (const auto& m : c.messages) EXPECT_NE(r.err.find(m), std::string::npos) << m << "\nin:\n" << r.err;
      EXPECT_LT(r.err.size(), 2000u) << "messages quote a long line, never repeat it";
      std::set<std::string> expected;
      for (const auto& code : c.pictures) expected.insert(code + ".bmp");
      EXPECT_EQ(Entries(scratch / "out"), expected);
      ExpectOnlyCompletePictures(scratch / "out");
    }
  }
}

// A NUL in a code is named like any other byte that is not a digit. (The
// conversion error's text holds the NUL; Exception::Message() must keep it.)
TEST(CliBatchLimits, NulInsideACodeIsNamed) {
  FaultDir scratch;
  RunOptions o;
  o.input = "4370148" + std::string(1, '\0') + "14997\n";
  const RunResult r = faults::Run(kCli, {"--batch", "-", "--out-dir", (scratch / "out").string()}, o);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("line 1: '4370148\\x0014997': '\\x00' is not a valid integer value; no picture"),
            std::string::npos)
      << r.err;
}

// Not text at all: bytes of every value, long runs without newline, NULs;
// a few good codes on lines of their own among them.
TEST(CliBatchLimits, BinaryFile) {
  std::mt19937 random(7);
  const auto codes = Codes(4);
  std::string input;
  for (int block = 0; block < 64; ++block) {
    std::string noise(1 + random() % 9000, '\0');
    for (char& ch : noise) ch = static_cast<char>(random());
    input += noise;
    if (block % 16 == 0) input += "\n" + codes[block / 16] + "\n";
  }
  FaultDir scratch;
  WriteAll(scratch / "noise.bin", input);
  const RunResult r =
      faults::Run(kCli, {"--batch", (scratch / "noise.bin").string(), "--out-dir", (scratch / "out").string()});
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exitCode, 1) << "lines that are no codes give no picture";
  EXPECT_NE(r.err.find(" done, "), std::string::npos) << "the summary";
  for (const auto& code : codes) EXPECT_TRUE(fs::exists(scratch / "out" / (code + ".bmp"))) << code;
  ExpectOnlyCompletePictures(scratch / "out");
  // Shown bytes are escaped: no control character but the newline reaches the terminal.
  EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end(), [](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return u < 0x20 && ch != '\n';
  }));
}
