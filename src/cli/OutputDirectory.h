// SPDX-License-Identifier: Apache-2.0
// The --out-dir: made if missing and checked before the first picture.
#pragma once
#include "cli/Options.h"

namespace cli {

// Makes the --out-dir, if given, with its parents, and checks that pictures
// can be made in it. True when it is ready (or not given); otherwise its one
// message is out.
bool OutputDirectoryReady(const Options& options);

}  // namespace cli
