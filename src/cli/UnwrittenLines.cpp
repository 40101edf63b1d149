// SPDX-License-Identifier: Apache-2.0
// The unwritten lines of a stopped batch, grouped into runs and ranges.
#include "cli/UnwrittenLines.h"

#include <algorithm>

namespace cli {

std::string UnwrittenLinesText(std::vector<UnwrittenJob> jobs, std::uint64_t codesTaken, std::uint64_t restFrom) {
  std::sort(jobs.begin(), jobs.end(), [](const UnwrittenJob& a, const UnwrittenJob& b) { return a.index < b.index; });
  std::vector<std::string> items;
  std::uint64_t lines = 0;  // how many lines the items name, to say "line" or "lines"
  bool toTheEnd = false;
  for (std::size_t first = 0; first < jobs.size();) {
    std::size_t last = first;
    while (last + 1 < jobs.size() && jobs[last + 1].index == jobs[last].index + 1) ++last;
    if (restFrom != 0 && last + 1 == jobs.size() && jobs[last].index + 1 == codesTaken) {
      items.push_back(std::to_string(jobs[first].line) + " to the end");
      toTheEnd = true;
    } else if (last - first >= 2) {
      items.push_back(std::to_string(jobs[first].line) + "-" + std::to_string(jobs[last].line));
      lines += 2;
    } else {
      for (std::size_t i = first; i <= last; ++i) items.push_back(std::to_string(jobs[i].line));
      lines += last - first + 1;
    }
    first = last + 1;
  }
  if (restFrom != 0 && !toTheEnd) {
    items.push_back(std::to_string(restFrom) + " to the end");
    toTheEnd = true;
  }
  if (items.empty()) return {};
  std::string text = lines == 1 && !toTheEnd ? "line " : "lines ";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace cli
