// SPDX-License-Identifier: Apache-2.0
#pragma once
// An unnamed file to build output too large for memory in, before the file
// writer puts it at its name: it has no name anywhere, so that nothing is
// left behind however the process ends.
#include <cstdint>
#include <span>
#include <string>

#include "platform/FileReplace.h"

class ScratchFile {
 public:
  // In the directory of nearName, where the output is going, else in the
  // system's temporary directory. Raises EFCreateError "Cannot create file
  // <nearName>" when neither can hold one.
  explicit ScratchFile(const std::string& nearName);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Appends bytes; false when they could not all be written (a full disk).
  bool Write(std::span<const std::uint8_t> bytes);

  // Everything written, read back from the start each time it is called, in
  // pieces of 64 KiB, for WriteFileReplacing. Raises EReadError when reading fails.
  FileContent Content() const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};
