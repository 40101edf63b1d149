// SPDX-License-Identifier: Apache-2.0
// An O_TMPFILE file beside the output (or in the temporary directory), read back with pread.
#include "platform/ScratchFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/FileIo.h"
#include "platform/SysUtils.h"

namespace {

// An unnamed file in dir, or -1.
int UnnamedFileIn(const std::string& dir) {
#ifdef O_TMPFILE
  if (const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); fd >= 0) return fd;
#endif
  // Without unnamed files: a name removed at once.
  std::string pattern = dir + "/.quillorin-scratch.XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(buf.data());
  return fd;
}

}  // namespace

ScratchFile::ScratchFile(const std::string& nearName) {
  fd_ = UnnamedFileIn(DirectoryOf(nearName));
  if (fd_ < 0) {
    const char* tmp = std::getenv("TMPDIR");
    fd_ = UnnamedFileIn(tmp && *tmp ? tmp : "/tmp");
  }
  if (fd_ < 0) throw EFCreateError("Cannot create file " + nearName);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScratchFile::Write(std::span<const std::uint8_t> bytes) {
  if (!WriteAll(fd_, bytes)) return false;
  size_ += bytes.size();
  return true;
}

FileContent ScratchFile::Content() const {
  return [fd = fd_, size = size_](const std::function<void(std::span<const std::uint8_t>)>& write) {
    std::vector<std::uint8_t> piece(64 * 1024);
    for (std::uint64_t at = 0; at < size;) {
      const ssize_t n = ::pread(fd, piece.data(), piece.size(), static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        throw Exception(std::string("Cannot read the sheet back: ") +
                        (n < 0 ? std::strerror(errno) : "it is shorter than written"));
      write(std::span<const std::uint8_t>(piece.data(), static_cast<std::size_t>(n)));
      at += static_cast<std::uint64_t>(n);
    }
  };
}
