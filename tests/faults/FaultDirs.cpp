// SPDX-License-Identifier: Apache-2.0
// Directories and file systems that fail in chosen ways, made for the fault tests.
#include "FaultDirs.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace faults {

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Mount points made by this process, so that a scratch directory can be
// cleaned up even when a test stops half way.
std::vector<fs::path>& Mounts() {
  static std::vector<fs::path> mounts;
  return mounts;
}

}  // namespace

FaultDir::~FaultDir() {
  const fs::path& dir = path();
  UnmountBelow(dir);
  std::error_code ec;
  // Clear immutable flags a failed test may have left, then remove.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_symlink(ec)) SetImmutable(it->path(), false);
  SetImmutable(dir, false);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
}  // the base removes it all

std::string MountingUnavailable() {
  static const std::string reason = []() -> std::string {
    if (::geteuid() != 0) return "mounting needs root";
    if (::unshare(CLONE_NEWNS) != 0) return Errno("cannot enter a mount namespace of its own");
    if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) return Errno("cannot make mounts private");
    return "";
  }();
  return reason;
}

std::string MountTmpfs(const fs::path& dir, const std::string& options) {
  if (auto reason = MountingUnavailable(); !reason.empty()) return reason;
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return Errno("mount tmpfs " + options);
  Mounts().push_back(dir);
  return "";
}

std::string MountReadOnly(const fs::path& dir) {
  if (auto reason = MountingUnavailable(); !reason.empty()) return reason;
  if (::mount(dir.c_str(), dir.c_str(), "none", MS_BIND, nullptr) != 0) return Errno("bind mount");
  Mounts().push_back(dir);
  if (::mount("none", dir.c_str(), "none", MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return Errno("remount read-only");
  return "";
}

void UnmountBelow(const fs::path& dir) {
  auto& mounts = Mounts();
  const std::string prefix = dir.string();
  for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
    if (it->string().rfind(prefix, 0) == 0) ::umount2(it->c_str(), MNT_DETACH);
  std::erase_if(mounts, [&](const fs::path& p) { return p.string().rfind(prefix, 0) == 0; });
}

std::string SetImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Errno("open " + path.string());
  int flags = 0;
  std::string reason;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    reason = Errno("reading file flags");
  } else {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) reason = Errno("setting the immutable flag");
  }
  ::close(fd);
  return reason;
}

bool BypassesPermissions() { return ::geteuid() == 0; }

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

InDirectory::InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
InDirectory::~InDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

RunResult Run(const fs::path& program, const std::vector<std::string>& args, const RunOptions& options) {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error(Errno("pipe"));
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(Errno("fork"));
  if (pid == 0) {
    if (options.inputFile) {
      const int fd = ::open(options.inputFile->c_str(), O_RDONLY);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, 0);
    } else if (options.input) {
      ::dup2(in[0], 0);
    } else {
      const int fd = ::open("/dev/null", O_RDONLY);
      ::dup2(fd, 0);
    }
    if (options.outputFile) {
      const int fd = ::open(options.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, 1);
    } else if (!options.closeOutput) {
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    if (options.closeOutput) ::close(1);
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
    if (options.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(*options.fileSizeLimit);
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (const auto& [resource, value] : options.limits) {
      struct rlimit limit {};
      ::getrlimit(resource, &limit);
      limit.rlim_cur = value;
      if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) limit.rlim_max = value;  // raised as root can
      if (::setrlimit(resource, &limit) != 0) ::_exit(125);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  const std::string input = options.input.value_or("");
  std::size_t written = 0;
  if (!options.input || options.inputFile) {
    ::close(in[1]);
    in[1] = -1;
  }
  RunResult result;
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int open = 2;
  while (open > 0 || in[1] >= 0) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char buf[65536];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open;
      }
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      bool done = written == input.size();
      if (!done) {
        const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        done = written == input.size() || (n < 0 && errno != EINTR && errno != EAGAIN);
      }
      if (done) {
        ::close(in[1]);
        in[1] = -1;
      }
    }
  }
  std::signal(SIGPIPE, previous);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace faults
