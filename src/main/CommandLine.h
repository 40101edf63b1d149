// SPDX-License-Identifier: Apache-2.0
// The window program's own options: --help and --version, answered without a display.
#pragma once
#include <optional>

// When the arguments ask for the help (-h, --help) or the version (-V,
// --version), whichever comes first, prints it on standard output and gives
// the exit status (1 when it could not be written); nullopt otherwise, and
// the window opens with every argument left to Qt.
std::optional<int> AnswerInfoOptions(int argc, char* argv[]);
