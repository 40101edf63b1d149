// SPDX-License-Identifier: Apache-2.0
// quillorin-cli loads its reader and its vector renderer only for the runs
// that need them, only from its own package's folder: a copy of the real
// executable, installed elsewhere with or without them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kGood = "4370148114997";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// bin/quillorin-cli, and the modules where an install puts them when asked.
struct Install {
  explicit Install(bool withModules) {
    fs::create_directories(root / "bin");
    fs::copy_file(QUILLORIN_CLI_PATH, program);
    fs::create_directories(modules);
    if (withModules) {
      fs::copy_file(QUILLORIN_READER_MODULE, modules / fs::path(QUILLORIN_READER_MODULE).filename());
      fs::copy_file(QUILLORIN_VECTOR_MODULE, modules / fs::path(QUILLORIN_VECTOR_MODULE).filename());
    }
  }
  ScratchDir root;
  fs::path program = root / "bin/quillorin-cli";
  fs::path modules = (root.path() / "bin" / QUILLORIN_MODULES_FROM_PROGRAM).lexically_normal();
};

// Something that is not a module at all, under the modules' names.
void PutImpostors(const fs::path& dir) {
  WriteFile(dir / "quillorin-reader.so", "not a module");
  WriteFile(dir / "quillorin-vector.so", "not a module");
}

struct ModuleCase {
  std::vector<std::string> args;
  std::string missing;  // "" when the run needs neither module
};

// clang-format off
const ModuleCase kCases[] = {
    {{kGood, "-o", "a.bmp"},                             ""},
    {{kGood, "--format", "png", "-o", "a.png"},          ""},
    {{kGood, "--gs1", "--dpi", "300", "-o", "a.png"},    ""},
    {{kGood, "--verify", "-o", "a.bmp"},                 "barcode reader"},
    {{kGood, "--format", "svg", "-o", "a.svg"},          "vector renderer"},
    {{kGood, "-o", "a.pdf"},                             "vector renderer"},
    {{"--batch", "-", "-d", "out", "--verify"},          "barcode reader"},
    {{"--batch", "-", "--sheet", "L7160", "-o", "s.pdf"}, "vector renderer"},
    {{kGood, "--report"},                                "barcode reader"},
};
// clang-format on

TEST(QuillorinCliModules, WithoutThemPixelsAreDrawnAndWhatNeedsThemIsOneErrorThatWritesNothing) {
  const Install install(false);
  for (const ModuleCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ScratchDir work;
    // Neither the working folder nor the program's own is ever searched.
    PutImpostors(work.path());
    PutImpostors(install.root / "bin");
    const ToolRun run = RunToolCopy(install.program, c.args, work.path(), kGood + "\n");
    if (c.missing.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(fs::exists(work / c.args.back())) << "no picture written";
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "quillorin-cli: cannot load the " + c.missing + ": ")) << run.err;
    EXPECT_TRUE(Contains(run.err, install.modules.string())) << "the reason names the module's place: " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Listing(work.path()), (std::vector<std::string>{"quillorin-reader.so", "quillorin-vector.so"}));
  }
}

TEST(QuillorinCliModules, ABrokenModuleIsRefusedWithTheLoadersReason) {
  const Install install(false);
  PutImpostors(install.modules);
  ScratchDir work;
  const ToolRun run = RunToolCopy(install.program, {kGood, "--verify", "-o", "a.bmp"}, work.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "quillorin-cli: cannot load the barcode reader: ")) << run.err;
  EXPECT_TRUE(Contains(run.err, "quillorin-reader.so")) << run.err;
  EXPECT_TRUE(Listing(work.path()).empty());
}

// A module left from another version of the program is refused when it is
// loaded: nothing is called in it (which would end the run by SIGABRT).
TEST(QuillorinCliModules, AModuleOfAnotherVersionIsRefused) {
  const Install install(false);
  fs::copy_file(QUILLORIN_OTHER_VERSION_READER, install.modules / "quillorin-reader.so");
  ScratchDir work;
  const ToolRun run = RunToolCopy(install.program, {kGood, "--verify", "-o", "a.bmp"}, work.path());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err,
            "quillorin-cli: cannot load the barcode reader: " + (install.modules / "quillorin-reader.so").string() +
                " belongs to another version of the program\n");
  EXPECT_TRUE(Listing(work.path()).empty());
}

// A damaged install: a module that is a FIFO (the loader would wait on it for
// ever) or cut short (mapped past its end, which ends the process with
// SIGBUS). Each run that needs it is one "cannot load" error naming the
// module, and writes nothing.
TEST(QuillorinCliModules, AModuleThatIsAFifoOrCutShortIsRefused) {
  struct Run {
    std::vector<std::string> args;
    const char* module;
    const char* what;
  };
  const Run runs[] = {
      {{kGood, "--format", "svg", "-o", "a.svg"}, QUILLORIN_VECTOR_MODULE, "vector renderer"},
      {{kGood, "--verify", "-o", "a.bmp"}, QUILLORIN_READER_MODULE, "barcode reader"},
      {{"--sheet", "L7160", kGood, "-o", "s.pdf"}, QUILLORIN_VECTOR_MODULE, "vector renderer"},
  };
  for (const char* damage : {"a FIFO", "1000 bytes", "4000 bytes", "20000 bytes"}) {
    for (const Run& r : runs) {
      SCOPED_TRACE(std::string(damage) + ": " + testing::PrintToString(r.args));
      const Install install(true);
      const fs::path module = install.modules / fs::path(r.module).filename();
      fs::remove(module);
      if (damage[0] == 'a') {
        ASSERT_EQ(::mkfifo(module.c_str(), 0644), 0);
      } else {
        WriteFile(module, ReadFile(r.module).substr(0, std::stoul(damage)));
      }
      ScratchDir work;
      const ToolRun run = RunToolCopyAtMost(install.program, r.args, work.path(), std::chrono::seconds(20));
      EXPECT_EQ(run.status, 1) << "killed by a signal, or still waiting after 20 s: " << run.err;
      EXPECT_TRUE(Contains(run.err, std::string("quillorin-cli: cannot load the ") + r.what + ": " + module.string()))
          << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_TRUE(Listing(work.path()).empty());
    }
  }
}

// The install is relocatable: the modules are found from wherever the program is.
TEST(QuillorinCliModules, AnInstallElsewhereReadsBackAndDrawsVectors) {
  const Install install(true);
  ScratchDir work;
  ToolRun run = RunToolCopy(install.program, {kGood, "--verify", "-o", "a.bmp"}, work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  run = RunToolCopy(install.program, {kGood, "--verify", "-o", "a.svg"}, work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(ReadFile(work / "a.svg"), "<svg"));
  run = RunToolCopy(install.program, {"--batch", "-", "--sheet", "L7160", "-o", "s.pdf", "--verify"}, work.path(),
                    kGood + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(work / "s.pdf").rfind("%PDF", 0), 0u);
}

}  // namespace
