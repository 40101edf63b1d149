// SPDX-License-Identifier: Apache-2.0
// The window program where the world is not as expected: no display, a display that cannot be reached, no fonts.
#include <gtest/gtest.h>

#include "FaultDirs.h"

using namespace faults;

namespace {

const fs::path kWindow = QUILLORIN_WINDOW_PROGRAM;

struct NoDisplay {
  const char* what;
  std::vector<std::string> environment;  // for env(1): -u NAME or NAME=VALUE
  std::string line;                      // all that reaches standard error
};

// clang-format off
const NoDisplay kNoDisplays[] = {
    {"DISPLAY not set", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
     "Quillorin: cannot open the window: no X display to show it on (DISPLAY is not set)\n"},
    {"a display no server runs", {"-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "DISPLAY=:9876"},
     // Qt tries Wayland after X (see main): both are named.
     "Quillorin: cannot open the window: cannot connect to the X display \":9876\"; "
     "cannot connect to the Wayland display \"wayland-0\"\n"},
    {"an X display no server runs, X chosen", {"-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb", "DISPLAY=:9876"},
     "Quillorin: cannot open the window: cannot connect to the X display \":9876\"\n"},
    {"a Wayland display that is not there", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=nowhere-42"},
     "Quillorin: cannot open the window: cannot connect to the Wayland display \"nowhere-42\"\n"},
};
// clang-format on

}  // namespace

// One line naming the display and status 1, not Qt's abort and its advice
// to reinstall the application.
TEST(WindowFaults, NoDisplayIsOneLineAndStatusOne) {
  for (const NoDisplay& c : kNoDisplays) {
    SCOPED_TRACE(c.what);
    FaultDir scratch;
    std::vector<std::string> args = c.environment;
    args.push_back("XDG_RUNTIME_DIR=" + scratch.Path().string());
    args.push_back(kWindow.string());
    RunOptions o;
    o.workingDirectory = scratch.Path();
    const RunResult r = faults::Run("/usr/bin/env", args, o);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.line);
    EXPECT_TRUE(Entries(scratch.Path()).empty()) << "nothing written";
  }
}

// --help and --version answer on standard output, display or none, and
// open no window.
TEST(WindowFaults, HelpAndVersionNeedNoDisplay) {
  const struct {
    std::string option;
    std::string start;  // what standard output begins with
  } cases[] = {
      {"--help", "Usage: Quillorin [OPTION]..."},
      {"-h", "Usage: Quillorin [OPTION]..."},
      {"--version", "Quillorin " QUILLORIN_VERSION "\n"},
      {"-V", "Quillorin " QUILLORIN_VERSION "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    FaultDir scratch;
    RunOptions o;
    o.workingDirectory = scratch.Path();
    const RunResult r = faults::Run("/usr/bin/env",
                                    {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + scratch.Path().string(), kWindow.string(), c.option},
                                    o);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << r.out;
    EXPECT_TRUE(Entries(scratch.Path()).empty()) << "nothing written";
  }
}

// With a font configuration that finds no font at all, the error box would
// show empty boxes: the error reaches standard error too, naming the font
// and the package that provides it. The box keeps the program waiting; it
// is ended after a few seconds.
TEST(WindowFaults, NoFontIsToldOnStandardError) {
  FaultDir scratch;
  WriteAll(scratch / "fonts.conf",
           "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n");
  RunOptions o;
  o.workingDirectory = scratch.Path();
  const RunResult r = faults::Run("/usr/bin/timeout",
                                  {"-s", "TERM", "4", "/usr/bin/env", "QT_QPA_PLATFORM=offscreen",
                                   "FONTCONFIG_FILE=" + (scratch / "fonts.conf").string(),
                                   "XDG_RUNTIME_DIR=" + scratch.Path().string(), kWindow.string()},
                                  o);
  EXPECT_NE(r.err.find("Quillorin: Cannot find a usable font for \"Arial\": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the package fonts-liberation2 provides Liberation Sans"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"Liberation Sans\" is missing; it comes with the package fonts-liberation2"),
            std::string::npos)
      << r.err;
}
