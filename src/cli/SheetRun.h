// SPDX-License-Identifier: Apache-2.0
#pragma once
// --sheet: the codes of a run laid out on the pages of a label stock, one
// PDF written page by page, then printed with --print.
#include "cli/Options.h"

namespace cli {

// The X is --x-dim, else the largest that fits the stock's labels (an error
// when not even 80% of nominal fits). Each code takes options.copies labels
// in turn, from label options.startLabel of the first sheet on; a code that
// gives no symbol leaves its labels empty and gets its message. The file is
// only put in place whole. Returns the exit status (ExitStatus.h).
int RunSheet(const Options& options);

}  // namespace cli
