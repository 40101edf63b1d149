// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's main: the arguments handed to RunCli.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "cli/Run.h"

int main(int argc, char** argv) {
  // A reader of standard error that went away (2>&1 | head) must not stop
  // the work: writes to a closed pipe then just fail. A picture for a closed
  // standard output (-o -) is still a write error.
  std::signal(SIGPIPE, SIG_IGN);
  // A standard descriptor the caller closed (>&-) is taken by /dev/null,
  // opened the other way round: writing to it still fails (EBADF), and no
  // file the tool opens can take its number and receive its messages.
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      const int held = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
      // Close-on-exec, so that a print command started later finds it closed as the caller left it.
      if (held >= 0 && held != fd) {
        ::dup3(held, fd, O_CLOEXEC);
        ::close(held);
      }
    }
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return cli::RunCli(args);
}
