// SPDX-License-Identifier: Apache-2.0
#pragma once
// quillorin-cli as a function: parses the arguments, renders, writes the
// pictures and the messages (standard error) and returns the exit status.
#include <string>
#include <vector>

#include "cli/ExitStatus.h"

namespace cli {

// Runs the tool; args without the program name.
int RunCli(const std::vector<std::string>& args);

}  // namespace cli
