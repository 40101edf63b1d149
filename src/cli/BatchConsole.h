// SPDX-License-Identifier: Apache-2.0
// Standard error during a batch: complaints and the progress bar, one writer at a time.
#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace cli {

using Clock = std::chrono::steady_clock;

// Messages and the progress bar share standard error; a message first clears
// the bar so that it stands on a line of its own. Safe from any thread.
class Reporter {
 public:
  // progress: whether a bar may be drawn at all (standard error is a terminal).
  explicit Reporter(bool progress) : progress_(progress) {}

  // Complain(text), on a line of its own.
  void Message(const std::string& text);

  // Redrawn at most ten times a second, and only once the batch has run for
  // half a second: a short batch shows no bar at all.
  // bar lays the line out for the terminal's width in columns, asked for
  // anew at every drawing, so that the bar follows a resized window.
  bool WantsProgress(Clock::time_point now) const;
  void Progress(const std::function<std::string(int columns)>& bar, Clock::time_point now);

  // Clears the bar, if shown, before the summary.
  void Finish();

 private:
  void ClearBar();

  std::mutex mutex_;
  const bool progress_;
  bool shown_ = false;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_{};
};

}  // namespace cli
