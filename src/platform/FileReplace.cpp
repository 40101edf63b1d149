// SPDX-License-Identifier: Apache-2.0
// The file writer: where a name leads (links, nodes, descriptors) and the one write that fills or replaces it.
#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "platform/FileIo.h"
#include "platform/SysUtils.h"

namespace {

constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of links
constexpr long kProcSuperMagic = 0x9fa0;

using Bytes = std::span<const std::uint8_t>;

[[noreturn]] void CannotCreate(const std::string& name, int error, std::string reason = {}) {
  throw EFCreateError("Cannot create file " + name, error, std::move(reason));
}
[[noreturn]] void WriteFailed(int error) { throw EWriteError("Stream write error", error); }

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }
  // Closes now, so that an error of the close itself is seen: 0 or its errno.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A write into a pipe or socket whose reader is gone fails with EPIPE
// instead of ending the process: SIGPIPE is held back for this thread and a
// signal the write raised is taken away before the mask is restored.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &saved_);
  }
  ~SigpipeHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      const timespec now{0, 0};
      while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t saved_;
  bool wasPending_ = false;
};

// 0 once every byte is written, else the errno.
int WriteOut(int fd, const FileContent& content) {
  int error = 0;
  content([&](Bytes piece) {
    if (error == 0 && !WriteAll(fd, piece)) error = errno != 0 ? errno : EIO;
  });
  return error;
}

// The descriptor that /dev/fd/N, /proc/self/fd/N (or /proc/PID/fd/N of this
// process) stands for, else -1.
int DescriptorNamed(const std::string& path) {
  if (!path.starts_with("/dev/fd/") && !path.starts_with("/proc/")) return -1;  // most names: no system call
  const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                  "/proc/" + std::to_string(::getpid()) + "/fd/"};
  for (const std::string& prefix : prefixes) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    long value = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
      if (path[i] < '0' || path[i] > '9' || value > INT_MAX / 10) return -1;
      value = value * 10 + (path[i] - '0');
    }
    return value <= INT_MAX ? static_cast<int>(value) : -1;
  }
  return -1;
}

// Straight into an open descriptor, as a picture goes to standard output.
void WriteIntoDescriptor(const std::string& name, int fd, const FileContent& content) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) CannotCreate(name, EBADF);
  SigpipeHeld held;
  if (const int error = WriteOut(fd, content)) WriteFailed(error);
}

// A socket at a path takes the bytes through a connection.
void WriteIntoSocket(const std::string& name, const std::string& path, const FileContent& content) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) CannotCreate(name, ENAMETOOLONG);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.Ok()) CannotCreate(name, errno);
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    CannotCreate(name, errno);
  {
    SigpipeHeld held;
    if (const int error = WriteOut(socket.Get(), content)) WriteFailed(error);
  }
  if (const int error = socket.Close()) WriteFailed(error);
}

// Straight into a character device, a FIFO, or what a link the kernel
// resolves itself (/proc's links to pipes and sockets) leads to.
void WriteIntoNode(const std::string& name, const std::string& path, const FileContent& content) {
  Descriptor node(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!node.Ok() && errno == ENXIO) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return WriteIntoSocket(name, path, content);
    CannotCreate(name, ENXIO);
  }
  if (!node.Ok()) CannotCreate(name, errno);
  struct stat st {};
  // Only through /proc can a regular file be reached here: it is rewritten
  // in place, as the shell's redirection would.
  if (::fstat(node.Get(), &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(node.Get(), 0) != 0)
    CannotCreate(name, errno);
  {
    SigpipeHeld held;
    if (const int error = WriteOut(node.Get(), content)) WriteFailed(error);
  }
  if (const int error = node.Close()) WriteFailed(error);
}

// The rule the kernel's protected_symlinks applies: in a sticky directory
// that everyone may write (/tmp), only a link of the user's own or of the
// directory's owner is followed; anyone could have planted any other.
void RefuseForeignLink(const std::string& name, const std::string& link, const struct stat& linkStatus) {
  struct stat dir {};
  if (::stat(DirectoryOf(link).c_str(), &dir) != 0) CannotCreate(name, errno);
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  if (!shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == dir.st_uid) return;
  CannotCreate(name, EACCES,
               "it is a symbolic link in a shared sticky directory, owned by another user (uid " +
                   std::to_string(linkStatus.st_uid) + "); not followed");
}

bool OnProcfs(const std::string& path) {
  struct statfs fs {};
  return ::statfs(DirectoryOf(path).c_str(), &fs) == 0 && fs.f_type == kProcSuperMagic;
}

// Where the link at path leads, as a path (relative targets are taken from
// the link's directory).
std::string LinkTarget(const std::string& name, const std::string& path, std::size_t size) {
  std::vector<char> buf(size > 0 ? size + 1 : PATH_MAX);
  const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
  if (n < 0) CannotCreate(name, errno);
  if (static_cast<std::size_t>(n) == buf.size()) CannotCreate(name, ENAMETOOLONG);  // grew meanwhile
  std::string target(buf.data(), static_cast<std::size_t>(n));
  if (target.empty()) CannotCreate(name, ENOENT);
  if (target.front() == '/' || path.find('/') == std::string::npos) return target;
  return DirectoryOf(path) + "/" + target;
}

std::string TemporaryName(const std::string& base) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name = "." + base + ".";
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// The new contents in the target's directory: without a name where the file
// system has unnamed files, else under a temporary name. Whatever is not put
// in place is removed.
class NewFile {
 public:
  // Thrown where an unnamed file cannot be given a name (no /proc and no
  // privilege): the caller starts again with a named one.
  struct CannotLink {};

  NewFile(const std::string& name, int dir, const std::string& base, bool unnamed)
      : name_(name), dir_(dir), base_(base) {
#ifdef O_TMPFILE
    if (unnamed) {
      fd_ = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);  // 0666 less the umask
      if (fd_ >= 0) return;
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) CannotCreate(name, errno);
    }
#else
    (void)unnamed;
#endif
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      const std::string temp = TemporaryName(base);
      fd_ = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ >= 0) tempName_ = temp;
      if (fd_ < 0 && errno != EEXIST) CannotCreate(name, errno);
    }
    if (fd_ < 0) CannotCreate(name, EEXIST);
  }
  ~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!tempName_.empty()) ::unlinkat(dir_, tempName_.c_str(), 0);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Fd() const { return fd_; }

  void Write(const FileContent& content) {
    if (const int error = WriteOut(fd_, content)) WriteFailed(error);
  }

  // Puts the file under the name if the name is still free: false, with
  // nothing changed, if something took it meanwhile.
  bool LinkAsFreeName() {
    if (tempName_.empty()) {
      if (LinkUnnamed(base_)) return true;
      if (errno == EEXIST) return false;
      CannotCreate(name_, errno);
    }
    if (::linkat(dir_, tempName_.c_str(), dir_, base_.c_str(), 0) != 0) {
      if (errno == EEXIST) return false;
      CannotCreate(name_, errno);
    }
    return true;  // the temporary name goes with the destructor
  }

  // Gives the unnamed file a temporary name beside the target, so that it
  // can be closed (and its close checked) before it is put in place.
  void NameTemporarily() {
    for (int attempt = 0; tempName_.empty(); ++attempt) {
      const std::string temp = TemporaryName(base_);
      if (LinkUnnamed(temp)) {
        tempName_ = temp;
      } else if (errno != EEXIST || attempt == 100) {
        CannotCreate(name_, errno);
      }
    }
  }

  // Replaces the regular file at the name: one rename of the new file's
  // temporary name over it.
  void RenameOverOld() {
    // Only a regular file is ever renamed over, also if one was swapped in
    // since the name was looked at.
    struct stat st {};
    if (::fstatat(dir_, base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
      CannotCreate(name_, EEXIST);
    if (::renameat(dir_, tempName_.c_str(), dir_, base_.c_str()) != 0) CannotCreate(name_, errno);
    tempName_.clear();
  }

  // Closes the file so that a failing close (NFS, a quota) is an error.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) WriteFailed(errno);
  }

 private:
  // Links the unnamed file as base: true, or false with errno set. Linking
  // the descriptor itself needs a privilege; its /proc name does not.
  bool LinkUnnamed(const std::string& base) {
    if (::linkat(fd_, "", dir_, base.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd_);
    if (::linkat(AT_FDCWD, path, dir_, base.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == ENOENT && ::access("/proc/self/fd", X_OK) != 0) throw CannotLink{};
    return false;
  }

  const std::string& name_;
  const int dir_;
  const std::string base_;
  int fd_ = -1;
  std::string tempName_;
};

// Runs write with an unnamed file, and once more with a named one where the
// unnamed file could not be linked.
template <class Write>
bool WithNewFile(const std::string& name, int dir, const std::string& base, Write write) {
  try {
    NewFile file(name, dir, base, true);
    return write(file);
  } catch (const NewFile::CannotLink&) {
    NewFile file(name, dir, base, false);
    return write(file);
  }
}

// A file at a free path, linked in one step. False if the path was taken
// meanwhile (the caller looks again).
bool CreateAt(const std::string& name, const std::string& path, const FileContent& content) {
  Descriptor dir(::open(DirectoryOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Ok()) CannotCreate(name, errno);
  return WithNewFile(name, dir.Get(), BaseOf(path), [&](NewFile& file) {
    file.Write(content);
    const bool linked = file.LinkAsFreeName();
    file.Close();
    return linked;
  });
}

// The regular file at path replaced by one with the same permission bits
// (less set-user-ID, set-group-ID and sticky) and, where allowed, owner.
void ReplaceAt(const std::string& name, const std::string& path, const struct stat& old, const FileContent& content) {
  // Read-only means read-only, for root too.
  if ((old.st_mode & 0222) == 0) CannotCreate(name, EACCES, "the file is read-only");
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) CannotCreate(name, errno);
  Descriptor dir(::open(DirectoryOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Ok()) CannotCreate(name, errno);
  WithNewFile(name, dir.Get(), BaseOf(path), [&](NewFile& file) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // Root keeps both; a user may still keep a group of theirs.
      if (::fchown(file.Fd(), old.st_uid, old.st_gid) != 0)
        if (::fchown(file.Fd(), static_cast<uid_t>(-1), old.st_gid) != 0) {
          // Not even the group is ours to give: the file keeps the writer's.
        }
    }
    if (::fchmod(file.Fd(), old.st_mode & 0777) != 0) CannotCreate(name, errno);
    file.Write(content);
    file.NameTemporarily();
    file.Close();
    file.RenameOverOld();
    return true;
  });
}

}  // namespace

void WriteFileReplacing(const std::string& name, Bytes bytes) {
  // One piece: one write per replacement.
  WriteFileReplacing(name, [bytes](const std::function<void(Bytes)>& write) { write(bytes); });
}

void WriteFileReplacing(const std::string& name, const FileContent& content) {
  if (name.empty()) CannotCreate(name, ENOENT);
  if (name.back() == '/') CannotCreate(name, EISDIR);
  std::string path = name;
  // Where the last name was free, this one is taken for free too: it is
  // linked without being looked at first. Looking up a missing name locks its
  // directory, as the link does again, and threads that fill one directory
  // queue on that lock. A name that is not free (whatever is there) fails the
  // link with nothing changed, and is then looked at as below, as is a name
  // whose directory refuses the attempt (a device or FIFO in it may still
  // take the bytes).
  thread_local bool lastNameWasFree = false;
  if (lastNameWasFree && DescriptorNamed(path) < 0) {
    try {
      if (CreateAt(name, path, content)) return;
    } catch (const EFCreateError&) {
    } catch (const EWriteError&) {}
  }
  int links = 0, attempts = 0;
  for (;;) {
    if (const int fd = DescriptorNamed(path); fd >= 0) return WriteIntoDescriptor(name, fd, content);
    struct stat st {};
    lastNameWasFree = false;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) CannotCreate(name, errno);
      if (CreateAt(name, path, content)) {
        lastNameWasFree = path == name;
        return;
      }
      if (++attempts == 100) CannotCreate(name, EEXIST);  // someone keeps taking the name
      continue;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks) CannotCreate(name, ELOOP);
      RefuseForeignLink(name, path, st);
      if (OnProcfs(path)) return WriteIntoNode(name, path, content);  // the kernel's own links
      path = LinkTarget(name, path, static_cast<std::size_t>(st.st_size));
      continue;
    }
    if (S_ISREG(st.st_mode)) return ReplaceAt(name, path, st, content);
    if (S_ISDIR(st.st_mode)) CannotCreate(name, EISDIR);
    if (S_ISBLK(st.st_mode)) CannotCreate(name, ENOTSUP, "it is a block device");
    return WriteIntoNode(name, path, content);
  }
}
