// SPDX-License-Identifier: Apache-2.0
// LineReader: lines of a batch out of chunks of input, in a fixed amount of memory.
#include "cli/LineReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/SysUtils.h"

namespace cli {

LineReader::Source LineReader::FromDescriptor(int fd) {
  return [fd](char* buf, std::size_t size) -> std::size_t {
    for (;;) {
      const ssize_t n = ::read(fd, buf, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw Exception(std::strerror(errno));
      return static_cast<std::size_t>(n);
    }
  };
}

bool LineReader::Fill() {
  begin_ = end_ = 0;
  const std::size_t n = source_(buffer_.data(), buffer_.size());
  if (n == 0) {
    eof_ = true;
    return false;
  }
  end_ = std::min(n, buffer_.size());
  return true;
}

bool LineReader::Next(Line& line) {
  line_.clear();
  std::size_t length = 0;        // bytes of the line so far
  std::size_t lastNonBlank = 0;  // length up to and including its last byte that is no space or CR
  bool any = false;
  for (;;) {
    if (begin_ == end_ && (eof_ || !Fill())) break;
    any = true;
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const void* nl = std::memchr(start, '\n', available);
    const std::size_t take = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : available;

    if (line_.size() < kKeep) line_.append(start, std::min(take, kKeep - line_.size()));
    for (std::size_t i = take; i > 0; --i)
      if (start[i - 1] != ' ' && start[i - 1] != '\r') {
        lastNonBlank = length + i;
        break;
      }
    length += take;
    begin_ += take;
    consumed_ += take;
    if (nl) {
      ++begin_;  // the newline
      ++consumed_;
      break;
    }
  }
  if (!any) return false;
  line.text = line_;
  line.trimmedLength = lastNonBlank;
  return true;
}

}  // namespace cli
