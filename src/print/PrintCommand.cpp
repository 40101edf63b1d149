// SPDX-License-Identifier: Apache-2.0
// lp started with posix_spawnp and waited for; its complaint read from a pipe.
#include "print/PrintCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace print {
namespace {

// Both ends of a pipe, closed when it goes.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Ok() const { return fds_[0] >= 0; }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2];
};

class SpawnActions {
 public:
  SpawnActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  bool Ok() const { return ok_; }
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> PrintArguments(const std::string& file, const std::optional<std::string>& queue) {
  std::vector<std::string> args;
  if (queue) args.insert(args.end(), {"-d", *queue});
  args.insert(args.end(), {"-o", "print-scaling=none", "-o", "orientation-requested=3", "--", file});
  return args;
}

std::string QueueNameProblem(const std::string& queue) {
  if (queue.empty()) return "the queue name is empty";
  if (queue.size() > 127) return "a queue name has at most 127 characters";
  if (queue.front() == '-') return "a queue name does not start with '-'";
  for (unsigned char c : queue)
    if (c <= ' ' || c == 0x7F || c == '/' || c == '#')
      return "a queue name has no spaces, '/', '#' or control characters";
  return "";
}

std::vector<std::string> KnownQueues() {
  char program[] = "lpstat", option[] = "-e";
  char* argv[] = {program, option, nullptr};
  Pipe names;
  SpawnActions actions;
  if (!names.Ok() || !actions.Ok()) return {};
  if (::posix_spawn_file_actions_adddup2(actions.Get(), names.Write(), STDOUT_FILENO) != 0 ||
      ::posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0) != 0)
    return {};
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "lpstat", actions.Get(), nullptr, argv, environ);
  names.CloseWrite();
  if (spawned != 0) return {};
  std::string said;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(names.Read(), buffer, sizeof buffer);
    if (n > 0) {
      if (said.size() < (1u << 20)) said.append(buffer, static_cast<std::size_t>(n));  // a few thousand queues
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return {};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> queues;
  for (std::size_t start = 0; start < said.size();) {
    std::size_t end = said.find('\n', start);
    if (end == std::string::npos) end = said.size();
    if (end > start) queues.push_back(said.substr(start, end - start));
    start = end + 1;
  }
  return queues;
}

std::string SendToPrinter(const std::string& file, const std::optional<std::string>& queue) {
  std::vector<std::string> args = PrintArguments(file, queue);
  args.insert(args.begin(), "lp");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  Pipe complaint;
  SpawnActions actions;
  if (!complaint.Ok() || !actions.Ok())
    return std::string("cannot start the print command lp: ") + std::strerror(errno);
  // lp's standard output (its request id) to our standard error; its own
  // standard error into the pipe, for the message.
  if (::posix_spawn_file_actions_adddup2(actions.Get(), STDERR_FILENO, STDOUT_FILENO) != 0 ||
      ::posix_spawn_file_actions_adddup2(actions.Get(), complaint.Write(), STDERR_FILENO) != 0)
    return "cannot start the print command lp: out of memory";
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "lp", actions.Get(), nullptr, argv.data(), environ);
  complaint.CloseWrite();
  if (spawned != 0) return std::string("cannot start the print command lp: ") + std::strerror(spawned);

  std::string said;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(complaint.Read(), buffer, sizeof buffer);
    if (n > 0) {
      if (said.size() < 4096) said.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::string("cannot wait for the print command lp: ") + std::strerror(errno);
  said = Trimmed(said);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::string why =
      WIFSIGNALED(status)
          ? "the print command lp was stopped by signal " + std::to_string(WTERMSIG(status))
          : "the print command lp refused the job (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  return said.empty() ? why : why + ": " + said;
}

}  // namespace print
