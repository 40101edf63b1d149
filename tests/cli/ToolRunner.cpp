// SPDX-License-Identifier: Apache-2.0
// Runs the command-line tool as a process and collects its output and files.
#include "ToolRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "ToolUnderTest.h"

#ifndef QUILLORIN_CLI_PATH
#error "QUILLORIN_CLI_PATH names the executable under test"
#endif

extern char** environ;  // NOLINT: POSIX declares it nowhere else

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Starts the tool with args in dir: standard input from inFd when it is one,
// else from the file io/in; output into stdoutPath when it is given, else
// io/out; error into io/err.
pid_t StartTool(const std::vector<std::string>& args, const std::filesystem::path& dir, const ScratchDir& io, int inFd,
                const std::string& stdoutPath = "", const std::string& program = ToolUnderTest(QUILLORIN_CLI_PATH)) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, (io / "in").c_str(), O_RDONLY, 0);
  if (stdoutPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_NOCTTY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // The environment as it is, except that a leak checker's list of the
  // suppressions it used must not be mistaken for the tool's own messages.
  std::vector<std::string> env;
  bool lsan = false;
  for (char** e = environ; *e; ++e) {
    env.emplace_back(*e);
    if (env.back().rfind("LSAN_OPTIONS=", 0) == 0) {
      env.back() += ":print_suppressions=0";
      lsan = true;
    }
  }
  if (!lsan) env.emplace_back("LSAN_OPTIONS=print_suppressions=0");
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// whileRunning, when given, is called over and over until the tool has ended.
ToolRun FinishTool(pid_t pid, const ScratchDir& io, const std::function<void()>& whileRunning = {}) {
  int wstatus = 0;
  if (whileRunning) {
    while (::waitpid(pid, &wstatus, WNOHANG) == 0) whileRunning();
  } else {
    while (::waitpid(pid, &wstatus, 0) < 0) {}
  }
  ToolRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadFile(io / "out");
  run.err = ReadFile(io / "err");
  return run;
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The controlling side of a pseudo-terminal, closed when done.
struct PtyMaster {
  int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ~PtyMaster() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir, const std::string& stdinText) {
  return RunToolCopy(ToolUnderTest(QUILLORIN_CLI_PATH), args, dir, stdinText);
}

ToolRun RunToolCopy(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& dir, const std::string& stdinText) {
  // Standard input, output and error through files beside the scratch
  // directory, so that the listing of dir shows only what the tool wrote.
  ScratchDir io;
  WriteFile(io / "in", stdinText);
  return FinishTool(StartTool(args, dir, io, -1, "", program.string()), io);
}

ToolRun RunToolCopyAtMost(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, std::chrono::seconds limit) {
  ScratchDir io;
  WriteFile(io / "in", "");
  const pid_t pid = StartTool(args, dir, io, -1, "", program.string());
  const auto end = std::chrono::steady_clock::now() + limit;
  return FinishTool(pid, io, [&] {
    if (std::chrono::steady_clock::now() > end) ::kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
}

ToolRun RunToolWithPausedInput(const std::vector<std::string>& args, const std::filesystem::path& dir,
                               const std::string& first, std::chrono::milliseconds pause, const std::string& rest) {
  ScratchDir io;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  pid_t pid = -1;
  try {
    pid = StartTool(args, dir, io, pipeFds[0]);
  } catch (...) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    throw;
  }
  ::close(pipeFds[0]);
  // A tool that stops reading early must not end this process by SIGPIPE.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  if (WriteAll(pipeFds[1], first)) {
    std::this_thread::sleep_for(pause);
    WriteAll(pipeFds[1], rest);
  }
  ::close(pipeFds[1]);
  std::signal(SIGPIPE, previous);
  return FinishTool(pid, io);
}

ToolRun RunToolOnTerminal(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  ScratchDir io;
  WriteFile(io / "in", "");
  PtyMaster master;
  if (master.fd < 0 || ::grantpt(master.fd) != 0 || ::unlockpt(master.fd) != 0)
    throw std::runtime_error("no pseudo-terminal");
  const std::string terminal = ::ptsname(master.fd);
  // Whatever reaches the terminal is drained as it comes, so that a tool
  // writing a whole picture there cannot block on a full terminal.
  std::string shown;
  const auto drain = [&] {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(master.fd, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(n));
    ::usleep(1000);
  };
  ToolRun run = FinishTool(StartTool(args, dir, io, -1, terminal), io, drain);
  drain();
  run.out = shown;
  return run;
}
