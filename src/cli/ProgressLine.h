// SPDX-License-Identifier: Apache-2.0
// The batch's progress line, laid out for a terminal of a given width.
#pragma once
#include <cstdint>
#include <string>

namespace cli {

// "[#########.....] 42% 1200 done, 3 failed" in fewer than columns
// characters, so that the terminal never wraps it: the bar is 30 cells wide
// where there is room, narrower where there is not, and left out below 10
// cells; what still does not fit is cut. With totalBytes 0 (standard input,
// a pipe) only the counts, which have no end to measure against.
std::string ProgressLine(std::uint64_t done, std::uint64_t failed, std::uint64_t bytesConsumed,
                         std::uint64_t totalBytes, int columns);

}  // namespace cli
