// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's main: the arguments handed to RunCli.
#include <csignal>
#include <string>
#include <vector>

#include "cli/Run.h"

int main(int argc, char** argv) {
  // A reader of standard error that went away (2>&1 | head) must not stop
  // the work: writes to a closed pipe then just fail. A picture for a closed
  // standard output (-o -) is still a write error.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return cli::RunCli(args);
}
