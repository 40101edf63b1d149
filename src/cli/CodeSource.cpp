// SPDX-License-Identifier: Apache-2.0
// The one code, or the batch file's lines through the line reader.
#include "cli/CodeSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/Messages.h"

namespace cli {

std::string ForEachCode(const Options& options, const std::function<bool(std::uint64_t, const std::string&)>& take,
                        const std::function<void(const BatchInput::Item&)>& rejected,
                        const Interruption* interruption) {
  if (options.action != Action::Batch) {
    take(0, options.code);
    return "";
  }
  int fd = STDIN_FILENO;
  if (options.batchFile != "-") {
    fd = ::open(options.batchFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot read " + Printable(options.batchFile) + ": " + std::strerror(errno);
  }
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } closer{fd};
  BatchInput reader(interruption ? InterruptibleInput(fd, *interruption) : LineReader::FromDescriptor(fd), options);
  BatchInput::Item item;
  while (!interruption || interruption->Signal() == 0) {
    // Only the reading is a read error: what take raises (the output's own
    // errors) is the caller's to tell.
    try {
      if (!reader.Next(item)) break;
    } catch (const ColumnError& e) {
      return (options.batchFile == "-" ? std::string("standard input") : Printable(options.batchFile)) + ": " +
             e.Message();
    } catch (const std::exception& e) {
      return "cannot read " +
             (options.batchFile == "-" ? std::string("standard input") : Printable(options.batchFile)) +
             " after line " + std::to_string(reader.LinesRead()) + ": " + e.what();
    }
    if (!item.problem.empty())
      rejected(item);
    else if (!take(item.line, std::string(item.text)))
      break;
  }
  return "";
}

}  // namespace cli
