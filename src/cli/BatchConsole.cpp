// SPDX-License-Identifier: Apache-2.0
// The batch's messages and its progress bar on standard error.
#include "cli/BatchConsole.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/Messages.h"

namespace cli {
namespace {

// The width of the terminal on standard error; 80 where it tells none.
int TerminalColumns() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

void Reporter::Message(const std::string& text) {
  std::lock_guard<std::mutex> guard(mutex_);
  ClearBar();
  Complain(text);
}

bool Reporter::WantsProgress(Clock::time_point now) const {
  return progress_ && now - start_ >= std::chrono::milliseconds(500) &&
         now - lastDrawn_ >= std::chrono::milliseconds(100);
}

void Reporter::Progress(const std::function<std::string(int columns)>& bar, Clock::time_point now) {
  if (!WantsProgress(now)) return;
  std::lock_guard<std::mutex> guard(mutex_);
  lastDrawn_ = now;
  std::string text(1, '\r');  // appended, not "\r" + ..., which makes GCC 12 warn falsely
  text.append(bar(TerminalColumns())).append("\033[K");
  WriteStderr(text);
  shown_ = true;
}

void Reporter::Finish() {
  std::lock_guard<std::mutex> guard(mutex_);
  ClearBar();
}

void Reporter::ClearBar() {
  if (shown_) WriteStderr("\r\033[K");
  shown_ = false;
}

}  // namespace cli
