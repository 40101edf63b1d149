// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads a batch file line by line from a file descriptor with a fixed amount
// of memory, whatever the lines hold: a line of a gigabyte or a file without
// any newline costs no more than a short line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class LineReader {
 public:
  // Lines longer than this keep only their first kKeep bytes.
  static constexpr std::size_t kKeep = 4096;

  struct Line {
    // The line without its '\n', or its first kKeep bytes.
    std::string_view text;
    // The length the line has once its trailing spaces and CRs are dropped.
    // When it is at most kKeep, text holds all of that and only blanks are
    // missing; when it is larger, the line is too long for any use.
    std::size_t trimmedLength = 0;
    bool Overlong() const { return trimmedLength > kKeep; }
  };

  // Fills buf with up to size bytes of the input; 0 at its end. Raises
  // Exception with the system's reason when reading fails.
  using Source = std::function<std::size_t(char* buf, std::size_t size)>;

  // Reads the file descriptor (going on after interrupted reads).
  explicit LineReader(int fd) : LineReader(FromDescriptor(fd)) {}
  // The source that reads fd so.
  static Source FromDescriptor(int fd);
  // Reads whatever source gives, in chunks of any size.
  explicit LineReader(Source source) : source_(std::move(source)), buffer_(64 * 1024) {}

  // The next line; false at the end of the input. A last line without a
  // newline is still a line. Raises Exception with the system's reason when
  // reading fails.
  bool Next(Line& line);

  // Bytes of the lines returned so far, newlines included, for a progress
  // display.
  std::uint64_t BytesConsumed() const { return consumed_; }

 private:
  bool Fill();

  Source source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  std::string line_;
  std::uint64_t consumed_ = 0;
};

}  // namespace cli
