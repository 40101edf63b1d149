#include "Run.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "LineReader.h"
#include "Options.h"
#include "Render.h"

#ifndef QUILLORIN_VERSION
#define QUILLORIN_VERSION "0"
#endif

namespace cli {
namespace {

constexpr const char* kProgram = "quillorin-cli";

using Clock = std::chrono::steady_clock;

void WriteStderr(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Messages and the progress bar share standard error; one writer at a time,
// and a message first clears the bar so that it stands on a line of its own.
class Reporter {
 public:
  explicit Reporter(bool progress) : progress_(progress) {}

  void Message(const std::string& text) {
    std::lock_guard<std::mutex> guard(mutex_);
    ClearBar();
    WriteStderr(std::string(kProgram) + ": " + text + "\n");
  }

  // Redrawn at most ten times a second, and only once the batch has run for
  // half a second: a short batch shows no bar at all.
  void Progress(const std::string& bar, Clock::time_point now) {
    if (!WantsProgress(now)) return;
    std::lock_guard<std::mutex> guard(mutex_);
    lastDrawn_ = now;
    WriteStderr("\r" + bar + "\033[K");
    shown_ = true;
  }

  void Finish() {
    std::lock_guard<std::mutex> guard(mutex_);
    ClearBar();
  }

  bool WantsProgress(Clock::time_point now) const {
    return progress_ && now - start_ >= std::chrono::milliseconds(500) &&
           now - lastDrawn_ >= std::chrono::milliseconds(100);
  }

 private:
  void ClearBar() {
    if (shown_) WriteStderr("\r\033[K");
    shown_ = false;
  }

  std::mutex mutex_;
  const bool progress_;
  bool shown_ = false;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_{};
};

// A code as messages show it: quoted, and only its start when it is long
// (its length is in the message).
std::string Quoted(std::string_view code) {
  constexpr std::size_t kShown = 20;
  const bool cut = code.size() > 2 * kShown;
  // Built piece by piece: GCC 12 warns falsely about "'" + std::string.
  std::string out(1, '\'');
  out += Printable(cut ? code.substr(0, kShown) : code);
  out += cut ? "'..." : "'";
  return out;
}

// The message for a picture written with a remark, or "" when all is well.
std::string Remarks(const std::string& code, const Outcome& out) {
  std::string text;
  const std::string where = out.file == "-" ? "standard output" : out.file;
  if (out.checkDigitFailed)
    text = Quoted(code) + ": проверка валидности не пройдена! (picture written to " + where + ")";
  if (out.scanFailed) {
    if (!text.empty())
      text += "; ";
    else
      text = Quoted(code) + ": ";
    text += "the picture written to " + where + " does not scan back to its code (the decoder read " +
            (out.decoded.empty() ? std::string("nothing") : Quoted(out.decoded)) + ")";
  }
  return text;
}

struct Tally {
  std::atomic<std::uint64_t> lines{0}, done{0}, failed{0}, checkDigit{0}, scanFailed{0};
  std::atomic<bool> stop{false};
  std::mutex fatalMutex;
  std::string fatal;  // the first error that stopped the run

  int Status() const {
    if (failed > 0 || stop) return kExitNoPicture;
    if (scanFailed > 0) return kExitScanFailed;
    if (checkDigit > 0) return kExitCheckDigit;
    return kExitOk;
  }
};

unsigned CoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

// Makes the directory (and its parents) if missing and checks that pictures
// can be made in it. "" when all is well, else the one message for the user.
std::string PrepareDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create directory " + Printable(dir) + ": " + ec.message();
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use directory " + Printable(dir) + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "cannot use " + Printable(dir) + " as the output directory: it is not a directory";
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return "cannot write to directory " + Printable(dir) + ": " + std::strerror(errno);
  return {};
}

// The --out-dir, if given, made and usable; otherwise its one message is out.
bool OutputDirectoryReady(const Options& options) {
  if (!options.outDir) return true;
  const std::string problem = PrepareDirectory(*options.outDir);
  if (!problem.empty()) WriteStderr(std::string(kProgram) + ": " + problem + "\n");
  return problem.empty();
}

struct Job {
  std::uint64_t line = 0;
  std::string code;
};

// A queue of bounded size between the reader and the workers, so that memory
// stays flat however long the input is.
class JobQueue {
 public:
  explicit JobQueue(std::size_t capacity) : capacity_(capacity) {}

  void Push(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    notFull_.wait(lock, [&] { return jobs_.size() < capacity_; });
    jobs_.push_back(std::move(job));
    notEmpty_.notify_one();
  }
  // False once the queue is closed and empty.
  bool Pop(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    notEmpty_.wait(lock, [&] { return !jobs_.empty() || closed_; });
    if (jobs_.empty()) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    notFull_.notify_one();
    return true;
  }
  void Close() {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_ = true;
    notEmpty_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable notFull_, notEmpty_;
  std::deque<Job> jobs_;
  const std::size_t capacity_;
  bool closed_ = false;
};

class Batch {
 public:
  Batch(const Options& options, Reporter& reporter)
      : options_(options), format_(EffectiveFormat(options)), dir_(options.outDir.value_or("")), reporter_(reporter) {}

  void Process(const Job& job) {
    if (tally_.stop) return;  // draining after an error that stopped the run
    const Outcome out = ProcessCode(job.code, "", dir_, options_, format_);
    const std::string where = "line " + std::to_string(job.line) + ": ";
    switch (out.kind) {
      case Outcome::Written: {
        ++tally_.done;
        if (out.checkDigitFailed) ++tally_.checkDigit;
        if (out.scanFailed) ++tally_.scanFailed;
        const std::string remarks = Remarks(job.code, out);
        if (!remarks.empty()) reporter_.Message(where + remarks);
        break;
      }
      case Outcome::NoPicture:
        ++tally_.failed;
        reporter_.Message(where + Quoted(job.code) + ": " + out.reason);
        break;
      case Outcome::Fatal: Stop(where + Quoted(job.code) + ": " + out.reason); break;
    }
  }

  // A line too long to keep: no picture, and no need to hold it.
  void Overlong(std::uint64_t line, std::string_view start, std::size_t length) {
    ++tally_.failed;
    reporter_.Message("line " + std::to_string(line) + ": " + Quoted(start) +
                      ": wrong length: " + std::to_string(length) + " characters, an EAN-13 code has 13; no picture");
  }

  void Stop(const std::string& message) {
    std::lock_guard<std::mutex> guard(tally_.fatalMutex);
    if (tally_.stop.exchange(true)) return;
    tally_.fatal = message;
  }

  std::string Bar(std::uint64_t bytesConsumed, std::uint64_t totalBytes) const {
    std::string counts =
        std::to_string(tally_.done.load()) + " done, " + std::to_string(tally_.failed.load()) + " failed";
    if (totalBytes == 0) return counts;
    constexpr int kWidth = 30;
    const double part = std::min(1.0, static_cast<double>(bytesConsumed) / static_cast<double>(totalBytes));
    const int filled = static_cast<int>(part * kWidth);
    std::string bar(1, '[');
    bar.append(static_cast<std::size_t>(filled), '#').append(static_cast<std::size_t>(kWidth - filled), '.');
    return bar + "] " + std::to_string(static_cast<int>(part * 100)) + "% " + counts;
  }

  Tally& tally() { return tally_; }

 private:
  const Options& options_;
  const PictureFormat format_;
  const std::string dir_;
  Reporter& reporter_;
  Tally tally_;
};

int RunBatch(const Options& options) {
  const auto start = Clock::now();
  if (!OutputDirectoryReady(options)) return kExitNoPicture;

  int fd = STDIN_FILENO;
  if (options.batchFile != "-") {
    fd = ::open(options.batchFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      WriteStderr(std::string(kProgram) + ": cannot read " + Printable(options.batchFile) + ": " +
                  std::strerror(errno) + "\n");
      return kExitNoPicture;
    }
  }
  struct stat st {};
  const std::uint64_t totalBytes =
      (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? static_cast<std::uint64_t>(st.st_size) : 0;

  Reporter reporter(::isatty(STDERR_FILENO) == 1);
  Batch batch(options, reporter);
  const unsigned jobs = options.jobs > 0 ? options.jobs : CoreCount();

  JobQueue queue(static_cast<std::size_t>(jobs) * 8);
  std::vector<std::thread> workers;
  if (jobs > 1) {
    for (unsigned i = 0; i < jobs; ++i)
      workers.emplace_back([&] {
        Job job;
        while (queue.Pop(job)) batch.Process(job);
      });
  }

  LineReader reader(fd);
  LineReader::Line line;
  std::uint64_t number = 0;
  try {
    while (!batch.tally().stop && reader.Next(line)) {
      ++number;
      if (line.Overlong()) {
        if (line.text.front() != '#') batch.Overlong(number, line.text, line.trimmedLength);
      } else if (const auto code = ParseBatchLine(line.text)) {
        Job job{number, std::string(*code)};
        if (jobs > 1)
          queue.Push(std::move(job));
        else
          batch.Process(job);
      }
      if ((number & 255) == 0) {
        const auto now = Clock::now();
        if (reporter.WantsProgress(now)) reporter.Progress(batch.Bar(reader.BytesConsumed(), totalBytes), now);
      }
    }
  } catch (const std::exception& e) {
    batch.Stop("cannot read " +
               (options.batchFile == "-" ? std::string("standard input") : Printable(options.batchFile)) +
               " after line " + std::to_string(number) + ": " + e.what());
  }
  queue.Close();
  for (auto& w : workers) w.join();
  if (fd != STDIN_FILENO) ::close(fd);
  reporter.Finish();

  Tally& t = batch.tally();
  if (t.stop) WriteStderr(std::string(kProgram) + ": " + t.fatal + "\n");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.2f s", seconds);
  std::string summary = std::string(kProgram) + ": " + (t.stop ? "stopped: " : "") + std::to_string(t.done.load()) +
                        " done, " + std::to_string(t.failed.load()) + " failed, " +
                        std::to_string(t.checkDigit.load()) + " with a wrong check digit";
  if (options.verify) summary += ", " + std::to_string(t.scanFailed.load()) + " did not scan";
  summary += ", " + std::string(time) + "\n";
  WriteStderr(summary);
  return t.Status();
}

int RunSingle(const Options& options) {
  if (!OutputDirectoryReady(options)) return kExitNoPicture;
  const Outcome out = ProcessCode(options.code, options.output.value_or(""), options.outDir.value_or(""), options,
                                  EffectiveFormat(options));
  switch (out.kind) {
    case Outcome::NoPicture:
      WriteStderr(std::string(kProgram) + ": " + Quoted(options.code) + ": " + out.reason + "\n");
      return kExitNoPicture;
    case Outcome::Fatal: WriteStderr(std::string(kProgram) + ": " + out.reason + "\n"); return kExitNoPicture;
    case Outcome::Written: break;
  }
  const std::string remarks = Remarks(options.code, out);
  if (!remarks.empty()) WriteStderr(std::string(kProgram) + ": " + remarks + "\n");
  return out.scanFailed ? kExitScanFailed : out.checkDigitFailed ? kExitCheckDigit : kExitOk;
}

}  // namespace

const char* HelpText() {
  return R"(Usage: quillorin-cli [OPTION]... CODE
       quillorin-cli [OPTION]... --batch FILE
Draws the EAN-13 barcode of CODE (13 digits) as a picture file, or one
picture for every line of FILE.

Output:
  -o, --output FILE      write the picture to FILE ('-': standard output);
                         default CODE.bmp, or CODE.png with --format png
      --format bmp|png   picture format; default from FILE's extension, else
                         bmp (24-bit BMP; PNG 24-bit RGB; both at 96 dpi)
  -d, --out-dir DIR      write pictures named CODE.bmp (.png) into DIR,
                         created if missing; default the current directory

Drawing (the defaults are the window's start-up picture):
      --bar-color COLOR  colour of the bars and digits (default black)
  -s, --font-size N      size of the digits in points (default 10)
  -a, --angle N          turn the picture by N degrees clockwise (default 0)
      --fill-color COLOR colour of the area a turn leaves uncovered
                         (default black)
  -i, --invert           invert the colours of the finished picture
      --no-validate      do not test the check digit
  COLOR is #RRGGBB or black, white, red, green (#008000) or blue;
  N is a whole number from -32768 to 32767.

Batch:
      --batch FILE       one code per line ('-': standard input); blank lines
                         and lines starting with '#' are skipped, trailing
                         spaces and a CR ignored; a code given twice is drawn
                         twice into the same, identical file
  -j, --jobs N           draw N pictures at once (default: the number of cores)
  A summary (done, failed, time) ends every batch; a progress bar is shown
  when standard error is a terminal and the batch runs long.

Checking:
      --verify           read every picture back with a barcode decoder and
                         report any that does not scan as its own code
                         (odd angles, inverted colours, a wrong check digit)

  -h, --help             show this help and exit
  -V, --version          show the version and exit

Exit status:
  0  all pictures written (and, with --verify, scanned back)
  1  a code gave no picture (wrong length, a character that is not a digit,
     a file that could not be read or written), or the run stopped on an
     error such as an unwritable directory or a full disk
  2  the command line is wrong
  3  a check digit was wrong (the picture was written anyway)
  4  with --verify, a picture did not scan back to its code
  When several apply, 1 comes before 4, and 4 before 3.
)";
}

int RunCli(const std::vector<std::string>& args) {
  static const bool installed = (InstallCheckDigitRecorder(), true);
  (void)installed;
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const UsageError& e) {
    WriteStderr(std::string(kProgram) + ": " + Printable(e.what()) + "\nTry '" + kProgram +
                " --help' for more information.\n");
    return kExitUsage;
  }
  switch (options.action) {
    case Action::Help: std::fputs(HelpText(), stdout); return std::fflush(stdout) == 0 ? kExitOk : kExitNoPicture;
    case Action::Version:
      std::printf("%s %s\n", kProgram, QUILLORIN_VERSION);
      return std::fflush(stdout) == 0 ? kExitOk : kExitNoPicture;
    case Action::Batch: return RunBatch(options);
    case Action::Single: return RunSingle(options);
  }
  return kExitUsage;
}

}  // namespace cli
