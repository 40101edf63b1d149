// SPDX-License-Identifier: Apache-2.0
#pragma once
// Hands a finished file to CUPS through lp, as the window does: no shell,
// the file name one argument after "--", printed at its own size.
#include <optional>
#include <string>
#include <vector>

namespace print {

// The arguments lp gets (without its own name): -d QUEUE when a queue is
// named, "-o print-scaling=none -o orientation-requested=3", "--", file.
std::vector<std::string> PrintArguments(const std::string& file, const std::optional<std::string>& queue);

// Runs lp and waits for it. Returns "" when lp took the job, else why not:
// lp could not be started (not installed), was stopped by a signal, or
// refused the job (its own message, e.g. no default destination). lp's
// standard output (its "request id is ..." line) goes to standard error.
std::string SendToPrinter(const std::string& file, const std::optional<std::string>& queue);

// Whether a name can be a queue name given to lp -d; "" if so, else why not.
std::string QueueNameProblem(const std::string& queue);

// The print queues CUPS knows (lpstat -e), one name each; none when lpstat
// is missing or the scheduler cannot be reached.
std::vector<std::string> KnownQueues();

}  // namespace print
