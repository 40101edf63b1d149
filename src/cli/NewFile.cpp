#include "NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FileReplace.h"
#include "SysUtils.h"

namespace cli {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void WritePictureFile(const std::string& name, std::span<const std::uint8_t> bytes) {
#ifdef O_TMPFILE
  const auto slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  // No look at the name first: a lookup that misses waits for the
  // directory's lock, which the other workers' links hold, and costs a
  // parallel batch twice its time. A taken name costs an unnamed file in vain.
  if (!name.empty() && name.back() != '/') {
    // The mode a newly created file gets: 0666 less the umask, applied by open.
    Fd file(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() >= 0) {
      if (!WriteAll(file.get(), bytes)) throw EWriteError("Stream write error");
      // linkat never replaces: a name taken meanwhile fails with EEXIST.
      // Linking the descriptor itself needs a privilege; its /proc name not.
      bool linked = ::linkat(file.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
      if (!linked && errno != EEXIST) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", file.get());
        linked = ::linkat(AT_FDCWD, path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
      }
      if (linked) {
        if (!file.Close()) throw EWriteError("Stream write error");
        return;
      }
    }
  }
#endif
  WriteFileReplacing(name, bytes);
}

}  // namespace cli
