// Writing a file so that its name only ever holds a complete one.
#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FileIo.h"
#include "SysUtils.h"

namespace {

// Closes and removes the temporary file unless it was handed over.
class TempFile {
 public:
  explicit TempFile(std::string pattern) : path_(std::move(pattern)) {
    std::vector<char> buf(path_.begin(), path_.end());
    buf.push_back('\0');
    fd_ = ::mkstemp(buf.data());
    if (fd_ >= 0) path_.assign(buf.data());
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && fd_ != -2) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Ok() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  std::string path_;
  int fd_ = -2;  // -2: never created, nothing to remove
  bool committed_ = false;
};

std::string TempPatternFor(const std::string& name) {
  const auto slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return dir + "." + base + ".XXXXXX";
}

// Read once: umask can only be read by setting it, which must not race with
// other threads creating files later.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

// Fills a free name in one step: the bytes go to an unnamed file in the
// target's directory, which is then linked under the name. A failure leaves
// nothing behind, and nothing but the file itself is created or renamed in
// the directory, which is what keeps a batch into a fresh directory cheap.
// Returns false, having changed nothing, where the name is taken or the file
// system has no unnamed files; the caller then replaces the old file.
bool FillFreeName(const std::string& name, std::span<const std::uint8_t> bytes) {
#ifdef O_TMPFILE
  const std::string dir = DirectoryOf(name);
  // No look at the name first: a lookup that misses waits for the
  // directory's lock, which parallel writers' links hold. A taken name costs
  // an unnamed file in vain.
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);  // 0666 less the umask
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (!WriteAll(fd, bytes)) throw EWriteError("Stream write error");
  // linkat never replaces: a name taken meanwhile fails with EEXIST.
  // Linking the descriptor itself needs a privilege; its /proc name does not.
  bool linked = ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
  if (!linked && errno != EEXIST) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    linked = ::linkat(AT_FDCWD, path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  return linked;
#else
  (void)name;
  (void)bytes;
  return false;
#endif
}

}  // namespace

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes) {
  const auto cannotCreate = [&] { return EFCreateError("Cannot create file " + name); };
  if (name.empty() || name.back() == '/') throw cannotCreate();
  if (FillFreeName(name, bytes)) return;

  struct stat existing {};
  const bool exists = ::lstat(name.c_str(), &existing) == 0;
  if (exists) {
    // Only a file or a link is ever replaced: renaming over a device or a
    // pipe (say /dev/null) would swap a system object for a picture.
    if (!S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) throw cannotCreate();
    if (S_ISREG(existing.st_mode) && ::access(name.c_str(), W_OK) != 0) throw cannotCreate();
  }

  TempFile temp(TempPatternFor(name));
  if (!temp.Ok()) throw cannotCreate();

  // mkstemp makes the file private; give it the mode a newly created file gets.
  mode_t mode = 0666 & ~ProcessUmask();
  if (exists && S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;
  ::fchmod(temp.Fd(), mode);

  if (!WriteAll(temp.Fd(), bytes)) throw EWriteError("Stream write error");
  if (!temp.Close()) throw EWriteError("Stream write error");
  if (::rename(temp.Path().c_str(), name.c_str()) != 0) throw cannotCreate();
  temp.Commit();
}
