// SPDX-License-Identifier: Apache-2.0
// The lines of a batch that stopped early and got no picture, as the closing message names them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// A code the batch took but wrote no picture for: its place among the
// batch's codes (0 for the first) and its line in the input.
struct UnwrittenJob {
  std::uint64_t index = 0, line = 0;
};

// "line 6", "lines 6-8, 22, 23, 25 and 28 to the end": jobs in order of
// their lines, three or more codes in a row as a range. codesTaken is how
// many codes the batch took in all; restFrom, when not 0, the first line it
// never read, so that everything from there on got no picture either (and
// a run of unwritten codes that reaches the last code taken runs on to the
// end). "" when nothing is missing.
std::string UnwrittenLinesText(std::vector<UnwrittenJob> jobs, std::uint64_t codesTaken, std::uint64_t restFrom);

}  // namespace cli
