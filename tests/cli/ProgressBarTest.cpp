// SPDX-License-Identifier: Apache-2.0
// The batch's progress bar: its layout for a width, and the real tool on a pseudo-terminal that is resized.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ToolRunner.h"
#include "cli/ProgressLine.h"

#ifndef QUILLORIN_CLI_PATH
#error "QUILLORIN_CLI_PATH names the executable under test"
#endif

namespace {

TEST(ProgressLine, FitsTheWidthAndKeepsTheWideLayout) {
  const struct {
    int columns;
    std::uint64_t consumed, total;
    std::string line;
  } cases[] = {
      // at 80 columns and more, the layout the bar has always had
      {120, 42, 100, "[############..................] 42% 1200 done, 3 failed"},
      {80, 42, 100, "[############..................] 42% 1200 done, 3 failed"},
      {80, 250, 100, "[##############################] 100% 1200 done, 3 failed"},
      // the percentage counts whole parts done: 995 of 1,000 is not yet 100%
      {80, 995, 1000, "[#############################.] 99% 1200 done, 3 failed"},
      {80, 999999, 1000000, "[#############################.] 99% 1200 done, 3 failed"},
      {40, 5, 1000, "[............] 0% 1200 done, 3 failed"},
      // narrower: a shorter bar, whose length does not depend on the percentage
      {40, 42, 100, "[#####.......] 42% 1200 done, 3 failed"},
      {40, 5, 100, "[............] 5% 1200 done, 3 failed"},
      {40, 100, 100, "[############] 100% 1200 done, 3 failed"},
      // no room for a bar of 10 cells: the figures, then only what fits
      {38, 42, 100, "[####......] 42% 1200 done, 3 failed"},
      {37, 42, 100, "42% 1200 done, 3 failed"},
      {20, 42, 100, "42% 1200 done, 3 fa"},
      {2, 42, 100, "4"},
      {1, 42, 100, ""},
      {0, 42, 100, ""},
      {-5, 42, 100, ""},
      // a pipe has no size to measure against
      {120, 42, 0, "1200 done, 3 failed"},
      {10, 42, 0, "1200 done"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.consumed) + "/" + std::to_string(c.total));
    EXPECT_EQ(cli::ProgressLine(1200, 3, c.consumed, c.total, c.columns), c.line);
  }
}

TEST(ProgressLine, NeverReachesTheLastColumn) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  for (std::uint64_t done : {std::uint64_t{0}, std::uint64_t{999999}, kMost})
    for (std::uint64_t total : {std::uint64_t{0}, std::uint64_t{1}, kMost})
      for (int columns = 0; columns <= 200; ++columns) {
        SCOPED_TRACE(std::to_string(done) + " done, total " + std::to_string(total) + ", " + std::to_string(columns));
        const std::string line = cli::ProgressLine(done, kMost - done, total / 2, total, columns);
        EXPECT_LT(line.size(), static_cast<std::size_t>(std::max(columns, 1)));
      }
}

// The bars drawn so far: what stands between a '\r' and the "erase to the end of the line" after it.
std::vector<std::string> BarsIn(const std::string& screen) {
  std::vector<std::string> bars;
  for (std::size_t at = screen.find('\r'); at != std::string::npos; at = screen.find('\r', at + 1)) {
    const std::size_t end = screen.find("\033[K", at + 1);
    if (end == std::string::npos) break;
    if (end > at + 1 && screen.find('\r', at + 1) >= end) bars.push_back(screen.substr(at + 1, end - at - 1));
  }
  return bars;
}

// The cells between '[' and ']'; 0 for a line without a bar.
std::size_t Cells(const std::string& bar) {
  const std::size_t close = bar.find(']');
  return bar.rfind('[', 0) == 0 && close != std::string::npos ? close - 1 : 0;
}

// A batch on a terminal of from columns, resized to to columns once it has drawn its bar twice.
struct Resized {
  std::string screen;                      // all the tool wrote
  std::vector<std::string> before, after;  // the bars drawn before and after the resize took effect
};

Resized RunOnResizedTerminal(unsigned short from, unsigned short to) {
  ScratchDir dir;
  std::string codes;
  for (int i = 0; i < 200000; ++i) codes += "4370148114997\n";  // far longer than the test lets it run
  WriteFile(dir / "codes.txt", codes);

  winsize size{};
  size.ws_row = 24;
  size.ws_col = from;
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (::chdir(dir.path().c_str()) == 0)
      ::execl(QUILLORIN_CLI_PATH, QUILLORIN_CLI_PATH, "--batch", "codes.txt", "-d", "out", "-j", "1", nullptr);
    ::_exit(127);
  }
  Resized run;
  if (child < 0) {
    ADD_FAILURE() << "forkpty failed";
    return run;
  }
  // The wide bar has 30 cells and the narrow one fewer: that tells which width a bar was drawn for.
  const bool startsWide = from >= 80;
  bool resized = false, done = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the tool ended (EIO) before the test had seen enough
    run.screen.append(buffer, static_cast<std::size_t>(n));
    const std::vector<std::string> bars = BarsIn(run.screen);
    if (!resized && bars.size() >= 2) {
      size.ws_col = to;
      resized = ::ioctl(master, TIOCSWINSZ, &size) == 0;
    }
    if (resized)
      for (const std::string& bar : bars)
        if ((Cells(bar) == 30) != startsWide) done = true;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);

  EXPECT_TRUE(done) << "no bar drawn for the new width; the tool's last words:\n"
                    << run.screen.substr(run.screen.size() - std::min<std::size_t>(run.screen.size(), 300));
  bool after = false;
  for (const std::string& bar : BarsIn(run.screen)) {
    after = after || (Cells(bar) == 30) != startsWide;
    (after ? run.after : run.before).push_back(bar);
  }
  return run;
}

TEST(ProgressBar, FitsThePseudoTerminalAndFollowsItsResize) {
  const struct { unsigned short from, to; } cases[] = {{40, 120}, {120, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " columns, then " + std::to_string(c.to));
    const Resized run = RunOnResizedTerminal(c.from, c.to);
    // One line, redrawn in place: nothing scrolls.
    EXPECT_EQ(run.screen.find('\n'), std::string::npos);
    ASSERT_FALSE(run.before.empty());
    ASSERT_FALSE(run.after.empty());
    for (const auto& [bars, columns] : {std::pair{&run.before, c.from}, std::pair{&run.after, c.to}})
      for (const std::string& bar : *bars) {
        SCOPED_TRACE(bar);
        EXPECT_LT(bar.size(), columns);
        // a bar, 30 cells wide where there is room, and still one of 10 or more on 40 columns
        EXPECT_EQ(bar.front(), '[');
        if (columns >= 80)
          EXPECT_EQ(Cells(bar), 30u);
        else
          EXPECT_TRUE(Cells(bar) >= 10 && Cells(bar) < 30);
        EXPECT_NE(bar.find(" done, 0 failed"), std::string::npos);
      }
  }
}

}  // namespace
