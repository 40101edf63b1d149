// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's batch stopped by signals at random moments, killed outright, and writing to a closed standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include "FaultDirs.h"

using namespace faults;

namespace {

const fs::path kCli = QUILLORIN_CLI;
constexpr std::uintmax_t kBmpBytes = 54 + 632 * 75;

// count codes, each line a valid 13-digit code of its own.
std::string Codes(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string twelve = std::to_string(400000000000LL + i * 7919LL);
    int sum = 0;
    for (int d = 0; d < 12; ++d) sum += (twelve[d] - '0') * (d % 2 == 0 ? 1 : 3);
    text += twelve + static_cast<char>('0' + (10 - sum % 10) % 10) + "\n";
  }
  return text;
}

// codes.txt of count codes in scratch, and their pictures already in
// scratch/filled (for the runs into a filled directory); false if that
// first batch failed.
bool WriteBatch(const FaultDir& scratch, int count) {
  WriteAll(scratch / "codes.txt", Codes(count));
  const std::vector<std::string> args{"--batch", (scratch / "codes.txt").string(), "-d", (scratch / "filled").string(),
                                      "--no-validate"};
  return faults::Run(kCli, args).exitCode == 0;
}

// The batch started with standard error into errFd (a file or a terminal).
pid_t StartBatch(const fs::path& codes, const fs::path& dir, const std::string& jobs, int errFd) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errFd, 2);
    // As from an interactive shell: the signals at their defaults, none blocked.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(kCli.c_str(), kCli.c_str(), "--batch", codes.c_str(), "--out-dir", dir.c_str(), "--jobs", jobs.c_str(),
            "--no-validate", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

// The tool started in dir with args, standard error into errFd, the signals
// at their defaults as from an interactive shell.
pid_t StartTool(const std::vector<std::string>& args, const fs::path& dir, int errFd) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errFd, 2);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(kCli.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kCli.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

// The status once pid has ended, or none if it has not within the time
// given: then it is killed, so that a test that fails does not hang.
std::optional<int> WaitAtMost(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  Wait(pid);
  return std::nullopt;
}

// What a terminal shows on master for ms milliseconds, or until it shows until.
std::string ReadTerminal(int master, int ms, const char* until) {
  std::string screen;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (until && screen.find(until) != std::string::npos)) return screen;
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) return screen;
    screen.append(buf, static_cast<std::size_t>(n));
  }
}

struct Aftermath {
  std::size_t pictures = 0, temporaries = 0, incomplete = 0;
};

// Every picture name must hold a whole picture; a temporary name (".CODE.bmp.XXXXXX")
// is counted, and must be whole too if there is one.
Aftermath Inspect(const fs::path& dir) {
  static const std::regex picture("[0-9]{13}\\.bmp"), temporary("\\.[0-9]{13}\\.bmp\\.[A-Za-z0-9]{6}");
  Aftermath a;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    const bool isPicture = std::regex_match(name, picture);
    EXPECT_TRUE(isPicture || std::regex_match(name, temporary)) << "stray entry " << name;
    (isPicture ? a.pictures : a.temporaries) += 1;
    if (fs::file_size(e.path()) != kBmpBytes) ++a.incomplete;
  }
  return a;
}

}  // namespace

// SIGINT, SIGTERM and SIGHUP at random moments of batches into an empty and
// into a filled directory: each run ends by its signal (or had finished),
// says how far it got, and leaves only whole pictures and no temporary name.
TEST(CliSignals, InterruptedBatchLeavesOnlyWholePicturesAndSaysSo) {
  FaultDir scratch;
  const int kCodes = 2000;
  ASSERT_TRUE(WriteBatch(scratch, kCodes));
  const fs::path filled = scratch / "filled";

  std::mt19937 random(11);
  int tried = 0, interrupted = 0, finished = 0, early = 0;
  std::size_t temporariesLeft = 0, incompleteLeft = 0;
  const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int round = 0; round < 60; ++round) {
    const int signal = kSignals[round % 3];
    const bool intoFilled = round % 2 == 1;
    const std::string jobs = round % 4 < 2 ? "4" : "1";
    SCOPED_TRACE(testing::Message() << "round " << round << ", signal " << signal
                                    << (intoFilled ? ", filled" : ", empty") << ", --jobs " << jobs);
    const fs::path dir = intoFilled ? filled : scratch / ("empty-" + std::to_string(round));
    const fs::path errFile = scratch / "err.txt";
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = StartBatch(scratch / "codes.txt", dir, jobs, err);
    ::close(err);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 250000));
    ::kill(pid, signal);
    ++tried;
    const int status = Wait(pid);
    const std::string text = ReadAll(errFile);
    std::smatch m;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++finished;  // done before the signal came
    } else if (WIFSIGNALED(status) && text.find("interrupted") == std::string::npos &&
               text.find(std::to_string(kCodes) + " done, 0 failed") != std::string::npos) {
      ++finished;  // came as it was ending: every picture written and summed up
    } else if (WIFSIGNALED(status) && text.empty()) {
      ++early;  // came before the batch began: the default action, nothing written
      EXPECT_TRUE(!fs::exists(dir) || intoFilled || Entries(dir).empty());
    } else {
      ++interrupted;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status << "\n" << text;
      ASSERT_TRUE(std::regex_search(text, m, std::regex("interrupted by SIG[A-Z]+: ([0-9]+) done, 0 failed"))) << text;
      if (!intoFilled && fs::exists(dir)) { EXPECT_EQ(Entries(dir).size(), std::stoul(m[1])) << text; }
    }
    if (!fs::exists(dir)) continue;  // stopped before the directory was made
    const Aftermath a = Inspect(dir);
    temporariesLeft += a.temporaries;
    incompleteLeft += a.incomplete;
    EXPECT_EQ(a.temporaries, 0u);
    EXPECT_EQ(a.incomplete, 0u);
    if (intoFilled) { EXPECT_EQ(a.pictures, static_cast<std::size_t>(kCodes)) << "a picture went missing"; }
  }
  std::printf(
      "[ figures  ] %d signals sent: %d batches interrupted, %d before a batch began, %d after it had "
      "finished; %zu temporary names and %zu incomplete pictures left\n",
      tried, interrupted, early, finished, temporariesLeft, incompleteLeft);
  EXPECT_GT(interrupted, tried / 2) << "the moments should mostly fall inside the batch";
}

// SIGKILL cannot be caught: nothing partial may sit under a picture's name,
// and at most a whole picture under a temporary one (a kill between the link
// and the rename of a replacement).
TEST(CliSignals, KilledBatchLeavesNothingPartialUnderAPictureName) {
  FaultDir scratch;
  const int kCodes = 2000;
  ASSERT_TRUE(WriteBatch(scratch, kCodes));
  const fs::path filled = scratch / "filled";
  std::mt19937 random(13);
  std::size_t temporariesLeft = 0, incompleteLeft = 0;
  int tried = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const bool intoFilled = round % 2 == 1;
    const fs::path dir = intoFilled ? filled : scratch / ("empty-" + std::to_string(round));
    const int err = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = StartBatch(scratch / "codes.txt", dir, "4", err);
    ::close(err);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 250000));
    ::kill(pid, SIGKILL);
    ++tried;
    Wait(pid);
    if (!fs::exists(dir)) continue;
    static const std::regex picture("[0-9]{13}\\.bmp");
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      const bool whole = fs::file_size(e.path()) == kBmpBytes;
      if (std::regex_match(name, picture)) {
        EXPECT_TRUE(whole) << name << " is partial";
        incompleteLeft += !whole;
      } else {
        EXPECT_TRUE(whole) << "temporary " << name << " is partial";
        ++temporariesLeft;
        fs::remove(e.path());  // what a rerun would leave to the user to clear
      }
    }
  }
  std::printf("[ figures  ] %d SIGKILLs: %zu whole temporary names left, %zu partial pictures\n", tried,
              temporariesLeft, incompleteLeft);
}

// Standard error a pipe whose reader has gone (2>&1 | head -1): the batch
// goes on and writes every picture.
TEST(CliSignals, ClosedStandardErrorDoesNotStopTheBatch) {
  FaultDir scratch;
  const int kCodes = 500;
  // Every other line fails, so that there is much to say on standard error.
  std::string input;
  const std::string codes = Codes(kCodes);
  for (std::size_t at = 0; at < codes.size();) {
    const std::size_t nl = codes.find('\n', at);
    input += codes.substr(at, nl + 1 - at) + "123\n";
    at = nl + 1;
  }
  WriteAll(scratch / "codes.txt", input);
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ::close(pipe[0]);  // the reader is gone before the first line
  const pid_t pid = StartBatch(scratch / "codes.txt", scratch / "out", "2", pipe[1]);
  ::close(pipe[1]);
  const int status = Wait(pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the lines that are no codes";
  EXPECT_EQ(Entries(scratch / "out").size(), static_cast<std::size_t>(kCodes));
}

// A standard output that is closed when the picture goes there is still an error.
TEST(CliSignals, ClosedStandardOutputForThePictureIsAnError) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ::close(pipe[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe[1], 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    std::signal(SIGPIPE, SIG_DFL);
    ::execl(kCli.c_str(), kCli.c_str(), "4370148114997", "-o", "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[1]);
  const int status = Wait(pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// On a terminal the progress bar is cleared before the summary, so that the
// summary and the shell's prompt after it stand on lines of their own.
TEST(CliSignals, InterruptedOnATerminalEndsTheProgressLine) {
  FaultDir scratch;
  WriteAll(scratch / "codes.txt", Codes(100000));
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const pid_t pid = StartBatch(scratch / "codes.txt", scratch / "out", "1", slave);
  ::close(slave);
  std::string screen;
  // Reads what the terminal shows for ms milliseconds, or until it shows until.
  const auto read = [&](int ms, const char* until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || (until && screen.find(until) != std::string::npos)) return;
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) return;
      screen.append(buf, static_cast<std::size_t>(n));
    }
  };
  read(30000, "% ");  // the bar appears after half a second; a loaded machine may take longer
  ::kill(pid, SIGINT);
  read(1000, nullptr);
  const int status = Wait(pid);
  ::close(master);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  ASSERT_NE(screen.find("% "), std::string::npos) << "no progress bar was drawn:\n" << screen;
  const std::size_t summary = screen.find("quillorin-cli: interrupted by SIGINT: ");
  ASSERT_NE(summary, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(summary - 4, 4), "\r\033[K") << "the bar is not cleared before the summary";
  EXPECT_TRUE(screen.ends_with("\n")) << "the last line is not ended";
}

// A sheet of many copies of each code, stopped by a signal while the copies
// are drawn: it ends by that signal as soon as the label in hand is done,
// however many copies are still to come, and writes nothing.
TEST(CliSignals, SheetCopiesStopAtTheSignal) {
  FaultDir scratch;
  WriteAll(scratch / "codes.txt", Codes(3));
  const std::vector<std::string> oneCode{"--sheet", "L7160", "4370148114997", "--copies", "1000000", "-o", "c.pdf"};
  const std::vector<std::string> batch{"--sheet",  "L7160",   "--batch", (scratch / "codes.txt").string(),
                                       "--copies", "1000000", "-o",      "c.pdf"};
  const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int round = 0; round < 6; ++round) {
    const int signal = kSignals[round % 3];
    SCOPED_TRACE(testing::Message() << "signal " << signal << (round < 3 ? ", one code" : ", a batch"));
    const fs::path dir = scratch / ("run-" + std::to_string(round));
    fs::create_directory(dir);
    const fs::path errFile = scratch / "err.txt";
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = StartTool(round < 3 ? oneCode : batch, dir, err);
    ::close(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, signal);
    // A million copies take minutes: ending at all within this is ending at the signal.
    const std::optional<int> status = WaitAtMost(pid, std::chrono::seconds(30));
    const std::string text = ReadAll(errFile);
    ASSERT_TRUE(status) << "still drawing copies 30 s after the signal:\n" << text;
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "status " << *status << "\n" << text;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(text, m, std::regex("interrupted by SIG[A-Z]+: ([0-9]+) labels drawn; c.pdf not written")))
        << text;
    EXPECT_LT(std::stoul(m[1]), 1000000u) << text;
    EXPECT_TRUE(Entries(dir).empty()) << "nothing is left behind";
  }
}

// On a terminal the progress line moves while the copies of one code are drawn.
TEST(CliSignals, SheetCopiesShowProgressOnATerminal) {
  FaultDir scratch;
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const pid_t pid =
      StartTool({"--sheet", "L7160", "4370148114997", "--copies", "1000000", "-o", "c.pdf"}, scratch.Path(), slave);
  ::close(slave);
  std::string screen = ReadTerminal(master, 30000, " pages");  // after half a second; a loaded machine may take longer
  ::kill(pid, SIGINT);
  screen += ReadTerminal(master, 1000, nullptr);
  const std::optional<int> status = WaitAtMost(pid, std::chrono::seconds(30));
  ::close(master);
  ASSERT_TRUE(status) << "still drawing copies 30 s after the signal:\n" << screen;
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << *status;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\r[0-9]+ labels, [0-9]+ pages"))) << "no progress line:\n"
                                                                                      << screen;
  EXPECT_NE(screen.find("quillorin-cli: interrupted by SIGINT: "), std::string::npos) << screen;
}
