// SPDX-License-Identifier: Apache-2.0
#pragma once
// The codes of a run in order: the one CODE, or every code line of the batch
// file, for the runs that take them one after another (sheets, the report).
#include <cstdint>
#include <functional>
#include <string>

#include "cli/BatchInput.h"
#include "cli/Interruption.h"
#include "cli/Options.h"

namespace cli {

// Calls take(line, code) for every code (line 0 for the one CODE); a line
// that gives none (too long to keep, a field that is not there; see
// BatchInput) gets rejected(it) instead. take returns false to stop; so does
// a signal caught by interruption (when one is given), also while the input
// waits on a pipe. Returns "" when all were read, else why reading stopped
// (a file that cannot be opened or read, a header without the column).
// What take or rejected raise passes through to the caller.
std::string ForEachCode(const Options& options, const std::function<bool(std::uint64_t, const std::string&)>& take,
                        const std::function<void(const BatchInput::Item&)>& rejected,
                        const Interruption* interruption = nullptr);

}  // namespace cli
