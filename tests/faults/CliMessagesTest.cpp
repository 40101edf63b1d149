// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's messages when writing fails: each gives the system's reason, names standard output as such.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "FaultDirs.h"
#include "ToolUnderTest.h"

using namespace faults;

namespace {

const fs::path kCli = ToolUnderTest(QUILLORIN_CLI);
const std::string kCode = "4370148114997";

struct MessageCase {
  const char* what;
  // Lays the case out in dir; returns the arguments after the code, or sets
  // skip to why this machine cannot.
  std::function<std::vector<std::string>(const fs::path& dir, RunOptions&, std::string& skip)> prepare;
  std::string message;  // must appear on standard error
  int exitCode;
};

// clang-format off
const MessageCase kCases[] = {
    {"full disk in a batch", [](const fs::path& dir, RunOptions& o, std::string& skip) {
       fs::create_directory(dir / "out");
       skip = MountTmpfs(dir / "out", "size=16k");
       o.input = "4370148114997\n";
       return std::vector<std::string>{"--batch", "-", "-d", (dir / "out").string()}; },
     "/out/4370148114997.bmp: No space left on device", 1},
    {"full disk, the reason", [](const fs::path& dir, RunOptions&, std::string& skip) {
       fs::create_directory(dir / "out");
       skip = MountTmpfs(dir / "out", "size=16k");
       return std::vector<std::string>{"-o", (dir / "out" / "x.bmp").string()}; },
     "/out/x.bmp: No space left on device", 1},
    {"full standard output", [](const fs::path&, RunOptions& o, std::string&) {
       o.outputFile = "/dev/full";
       return std::vector<std::string>{"-o", "-"}; },
     "Stream write error writing standard output: No space left on device", 1},
    {"a sheet onto a full disk", [](const fs::path& dir, RunOptions& o, std::string& skip) {
       fs::create_directory(dir / "out");
       skip = MountTmpfs(dir / "out", "size=16k");
       for (int i = 0; i < 500; ++i) o.input = o.input.value_or("") + "4370148114997\n";
       return std::vector<std::string>{"--sheet", "L7160", "--batch", "-", "-o", (dir / "out" / "s.pdf").string()}; },
     "/out/s.pdf: No space left on device; ", 1},
    {"a sheet onto a full standard output", [](const fs::path&, RunOptions& o, std::string&) {
       o.outputFile = "/dev/full";
       return std::vector<std::string>{"--sheet", "L7160", "-o", "-"}; },
     "cannot write the PDF sheet to standard output: No space left on device", 1},
    {"read-only file system", [](const fs::path& dir, RunOptions&, std::string& skip) {
       fs::create_directory(dir / "ro");
       skip = MountReadOnly(dir / "ro");
       return std::vector<std::string>{"-o", (dir / "ro" / "x.bmp").string()}; },
     "/ro/x.bmp: Read-only file system", 1},
    {"a directory at the name", [](const fs::path& dir, RunOptions&, std::string&) {
       fs::create_directory(dir / "x.bmp");
       return std::vector<std::string>{"-o", (dir / "x.bmp").string()}; },
     "/x.bmp: Is a directory", 1},
    {"a read-only file at the name", [](const fs::path& dir, RunOptions&, std::string&) {
       WriteAll(dir / "x.bmp", "old");
       fs::permissions(dir / "x.bmp", fs::perms::owner_read);
       return std::vector<std::string>{"-o", (dir / "x.bmp").string()}; },
     "/x.bmp: the file is read-only", 1},
    {"a missing directory", [](const fs::path& dir, RunOptions&, std::string&) {
       return std::vector<std::string>{"-o", (dir / "missing" / "x.bmp").string()}; },
     "/missing/x.bmp: No such file or directory", 1},
    {"a name too long", [](const fs::path& dir, RunOptions&, std::string&) {
       return std::vector<std::string>{"-o", (dir / (std::string(300, 'n') + ".bmp")).string()}; },
     "nnnn.bmp: File name too long", 1},
    {"a link planted in a sticky directory", [](const fs::path& dir, RunOptions&, std::string& skip) {
       if (::geteuid() != 0) skip = "planting another user's link needs root";
       fs::create_directory(dir / "shared");
       fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
       fs::create_symlink(dir / "target.bmp", dir / "shared" / "x.bmp");
       if (::lchown((dir / "shared" / "x.bmp").c_str(), 12345, 12345) != 0) skip = "lchown failed";
       return std::vector<std::string>{"-o", (dir / "shared" / "x.bmp").string()}; },
     "x.bmp: it is a symbolic link in a shared sticky directory, owned by another user (uid 12345); not followed", 1},
    {"--out-dir a dangling link", [](const fs::path& dir, RunOptions&, std::string&) {
       fs::create_symlink("nowhere", dir / "dang");
       return std::vector<std::string>{"-d", (dir / "dang").string()}; },
     "/dang as the output directory: it is a symbolic link to 'nowhere', which does not exist", 1},
    {"--out-dir a name far too long", [](const fs::path&, RunOptions&, std::string&) {
       return std::vector<std::string>{"-d", std::string(131000, 'd')}; },
     "cannot create directory dddd", 1},
};
// clang-format on

}  // namespace

TEST(CliMessages, GiveTheSystemsReason) {
  for (const MessageCase& c : kCases) {
    SCOPED_TRACE(c.what);
    FaultDir scratch;
    RunOptions o;
    std::string skip;
    std::vector<std::string> args = c.prepare(scratch.Path(), o, skip);
    if (!skip.empty()) {
      std::printf("[ skipped  ] %s: %s\n", c.what, skip.c_str());
      continue;
    }
    if (std::find(args.begin(), args.end(), "--batch") == args.end()) args.insert(args.begin(), kCode);
    const RunResult r = faults::Run(kCli, args, o);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << "a write error is no read error: " << r.err;
    EXPECT_LT(r.err.size(), 6000u) << "a long name is cut in the message";
  }
}

// The texts asked for on standard output (the help, the version, the stock
// list, the report in both forms) onto a full device or a closed standard
// output: a message with the system's reason, status 1, never silence.
TEST(CliMessages, InformationalOutputsSayWhyStandardOutputFailed) {
  const std::vector<std::string> runs[] = {
      {"--help"}, {"--version"}, {"--sheet", "list"}, {"--report", kCode}, {"--report=json", kCode},
  };
  for (const bool closed : {false, true}) {
    if (!closed && !fs::is_character_file("/dev/full")) {
      std::printf("[ skipped  ] a full device: no /dev/full here\n");
      continue;
    }
    for (const auto& args : runs) {
      SCOPED_TRACE(testing::PrintToString(args) + (closed ? " >&-" : " >/dev/full"));
      RunOptions o;
      if (closed)
        o.closeOutput = true;
      else
        o.outputFile = "/dev/full";
      const RunResult r = faults::Run(kCli, args, o);
      EXPECT_EQ(r.signal, 0) << r.err;
      EXPECT_EQ(r.exitCode, 1) << r.err;
      EXPECT_TRUE(std::regex_search(
          r.err, std::regex("^quillorin-cli: cannot write (the report to )?standard output: " +
                            std::string(closed ? "Bad file descriptor" : "No space left on device") + "\n$")))
          << r.err;
    }
  }
}

// -o /dev/stdout is standard output, written into, not replaced.
TEST(CliMessages, DevStdoutIsStandardOutput) {
  FaultDir scratch;
  const RunResult ref = faults::Run(kCli, {kCode, "-o", "-"});
  const RunResult r = faults::Run(kCli, {kCode, "-o", "/dev/stdout"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.size(), 54u + 632 * 75);
  EXPECT_TRUE(r.out == ref.out);
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

// Run once more as an unprivileged user when the suite runs as root.
TEST(CliMessages, DirectoryWithoutWritePermissionSaysPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  FaultDir scratch;
  fs::create_directory(scratch / "closed");
  fs::permissions(scratch / "closed", fs::perms::owner_read | fs::perms::owner_exec);
  const RunResult r = faults::Run(kCli, {kCode, "-o", (scratch / "closed" / "x.bmp").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("/closed/x.bmp: Permission denied"), std::string::npos) << r.err;
}
