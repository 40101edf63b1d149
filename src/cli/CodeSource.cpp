// SPDX-License-Identifier: Apache-2.0
// The one code, or the batch file's lines through the line reader.
#include "cli/CodeSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/LineReader.h"
#include "cli/Messages.h"

namespace cli {

std::string OverlongMessage(std::uint64_t line, std::string_view start, std::size_t length) {
  return "line " + std::to_string(line) + ": " + Quoted(start) + ": wrong length: " + std::to_string(length) +
         " characters, an EAN-13 code has 13; no picture";
}

std::string ForEachCode(const Options& options, const std::function<bool(std::uint64_t, const std::string&)>& take,
                        const std::function<void(std::uint64_t, std::string_view, std::size_t)>& overlong,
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
  LineReader reader = interruption ? LineReader(InterruptibleInput(fd, *interruption)) : LineReader(fd);
  LineReader::Line line;
  std::uint64_t number = 0;
  while (!interruption || interruption->Signal() == 0) {
    // Only the reading is a read error: what take raises (the output's
    // own errors) is the caller's to tell.
    try {
      if (!reader.Next(line)) break;
    } catch (const std::exception& e) {
      return "cannot read " +
             (options.batchFile == "-" ? std::string("standard input") : Printable(options.batchFile)) +
             " after line " + std::to_string(number) + ": " + e.what();
    }
    ++number;
    if (line.Overlong()) {
      if (line.text.front() != '#') overlong(number, line.text, line.trimmedLength);
    } else if (const auto code = ParseBatchLine(line.text)) {
      if (!take(number, std::string(*code))) break;
    }
  }
  return "";
}

}  // namespace cli
