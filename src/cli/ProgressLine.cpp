// SPDX-License-Identifier: Apache-2.0
// The progress line fitted to the terminal's width.
#include "cli/ProgressLine.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cli {

std::string ProgressLine(std::uint64_t done, std::uint64_t failed, std::uint64_t bytesConsumed,
                         std::uint64_t totalBytes, int columns) {
  // The last column stays free: a line that fills it leaves the cursor
  // waiting to wrap, and the next '\r' would no longer return to its start.
  const std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  std::string line = std::to_string(done) + " done, " + std::to_string(failed) + " failed";
  if (totalBytes > 0) {
    constexpr std::size_t kWidest = 30, kNarrowest = 10;
    const double part = std::min(1.0, static_cast<double>(bytesConsumed) / static_cast<double>(totalBytes));
    // Room kept for "100% ", so that the bar does not jump as the percentage gains a digit.
    const std::size_t frame = line.size() + 8;  // "[", "] ", "100% "
    line = std::to_string(static_cast<int>(part * 100)) + "% " + line;
    const std::size_t width = room > frame ? std::min(kWidest, room - frame) : 0;
    if (width >= kNarrowest) {
      const auto filled = static_cast<std::size_t>(part * static_cast<double>(width));
      // Appended piece by piece: "[" + a temporary string makes GCC 12 warn falsely (-Wrestrict).
      std::string bar(1, '[');
      bar.append(filled, '#').append(width - filled, '.').append("] ").append(line);
      line = std::move(bar);
    }
  }
  if (line.size() > room) line.resize(room);
  return line;
}

}  // namespace cli
