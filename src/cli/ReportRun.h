// SPDX-License-Identifier: Apache-2.0
#pragma once
// --report: no file written; for every code, what a GS1 verifier would say
// of its symbol as the other options would draw it (on a sheet's labels,
// as a vector file, as a picture, or as the window's own picture).
#include "cli/Options.h"

namespace cli {

// The table (or one JSON object a line) on standard output. Returns 0 when
// every symbol passes, 5 when one fails, 1 when a code gives no symbol at
// all or the run cannot go on (a batch file that cannot be read).
int RunReport(const Options& options);

}  // namespace cli
