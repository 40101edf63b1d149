// SPDX-License-Identifier: Apache-2.0
// --batch: one picture for every line of a file, drawn by a pool of workers.
#pragma once
#include "cli/Options.h"

namespace cli {

// Reads options.batchFile ("-": standard input) line by line and writes a
// picture for every code in it, options.jobs at once (0: one per core).
// Messages name the line; a summary ends the run; a progress bar is drawn
// when standard error is a terminal. Returns the exit status (ExitStatus.h);
// an error no other code would escape stops the run.
int RunBatch(const Options& options);

}  // namespace cli
