// SPDX-License-Identifier: Apache-2.0
// The batch: the reading loop, the workers, the tally of what became of each line, and the summary.
#include "cli/Batch.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/BatchConsole.h"
#include "cli/BatchInput.h"
#include "cli/ExitStatus.h"
#include "cli/Interruption.h"
#include "cli/JobQueue.h"
#include "cli/Messages.h"
#include "cli/OutputDirectory.h"
#include "cli/ProcessCode.h"
#include "cli/ProgressLine.h"
#include "cli/UnwrittenLines.h"
#include "platform/SysUtils.h"

namespace cli {
namespace {

struct Tally {
  std::atomic<std::uint64_t> lines{0}, done{0}, failed{0}, checkDigit{0}, scanFailed{0}, notBegun{0};
  std::atomic<bool> stop{false};
  std::mutex fatalMutex;  // guards the three below
  std::uint64_t fatalLine = 0;
  std::string fatal;                    // the error that stopped the run, of the earliest line that met one
  std::string cause;                    // its reason alone
  std::vector<UnwrittenJob> unwritten;  // every code taken that got no picture for the stop

  int Status() const { return ExitStatusFor(failed > 0 || stop, scanFailed > 0, checkDigit > 0); }
};

unsigned CoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

class Batch {
 public:
  Batch(const Options& options, Reporter& reporter, const Interruption& interruption)
      : options_(options),
        format_(EffectiveFormat(options)),
        dir_(options.outDir.value_or("")),
        reporter_(reporter),
        interruption_(interruption) {}

  void Process(const Job& job) {
    // Draining after an error that stopped the run, or after a signal: codes
    // not begun are left, and named at the end; those in flight finish.
    if (tally_.stop || interruption_.Signal() != 0) {
      ++tally_.notBegun;
      Unwritten(job);
      return;
    }
    try {
      Settle(job, ProcessCode(job.code, "", dir_, options_, format_));
    } catch (const std::exception& e) {  // no memory left for the messages themselves
      ++tally_.failed;
      Unwritten(job);
      Stop(job.line, "line " + std::to_string(job.line) + ": " + e.what(), e.what());
    }
  }

  // What became of a code drawn: counted, and told where there is something to tell.
  void Settle(const Job& job, const Outcome& out) {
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
      case Outcome::Fatal:
        ++tally_.failed;
        Unwritten(job);
        Stop(job.line, where + Quoted(job.code) + ": " + out.reason, out.cause.empty() ? out.reason : out.cause);
        break;
    }
  }

  // A line that gives no code (too long to keep, a field that is not there):
  // no picture, and no need to hold it.
  void Reject(const BatchInput::Item& item) {
    ++tally_.failed;
    reporter_.Message(RejectedMessage(item) + "; no picture");
  }

  // Stops the run; the message of the earliest line that stopped it is the one told.
  void Stop(std::uint64_t line, const std::string& message, const std::string& cause) {
    std::lock_guard<std::mutex> guard(tally_.fatalMutex);
    if (tally_.stop.exchange(true) && line >= tally_.fatalLine) return;
    tally_.fatalLine = line;
    tally_.fatal = message;
    tally_.cause = cause;
  }

  void Unwritten(const Job& job) {
    std::lock_guard<std::mutex> guard(tally_.fatalMutex);
    tally_.unwritten.push_back({job.index, job.line});
  }

  std::string Bar(std::uint64_t bytesConsumed, std::uint64_t totalBytes, int columns) const {
    return ProgressLine(tally_.done.load(), tally_.failed.load(), bytesConsumed, totalBytes, columns);
  }

  Tally& tally() { return tally_; }

 private:
  const Options& options_;
  const PictureFormat format_;
  const std::string dir_;
  Reporter& reporter_;
  const Interruption& interruption_;
  Tally tally_;
};

// The worker threads and the queue they take codes from.
class Workers {
 public:
  // Starts up to count workers; fewer where the system starts no more.
  Workers(unsigned count, Batch& batch) : queue_(static_cast<std::size_t>(count) * 8) {
    threads_.reserve(count);
    try {
      for (unsigned i = 0; i < count; ++i)
        threads_.emplace_back([this, &batch] {
          Job job;
          while (queue_.Pop(job)) batch.Process(job);
        });
    } catch (const std::system_error& e) { problem_ = e.code().message(); }
  }
  ~Workers() { Finish(); }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  std::size_t Started() const { return threads_.size(); }
  // Why no more started.
  const std::string& Problem() const { return problem_; }

  void Push(Job job) { queue_.Push(std::move(job)); }
  // Lets the workers finish what they were given, and waits for them.
  void Finish() {
    queue_.Close();
    for (auto& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  JobQueue queue_;
  std::vector<std::thread> threads_;
  std::string problem_;
};

}  // namespace

int RunBatch(const Options& options) {
  const auto start = Clock::now();
  if (!OutputDirectoryReady(options)) return kExitNoPicture;

  int fd = STDIN_FILENO;
  if (options.batchFile != "-") {
    fd = ::open(options.batchFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Complain("cannot read " + Shortened(options.batchFile) + ": " + std::strerror(errno));
      return kExitNoPicture;
    }
  }
  struct stat st {};
  const std::uint64_t totalBytes =
      (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? static_cast<std::uint64_t>(st.st_size) : 0;

  Reporter reporter(!options.quiet && ::isatty(STDERR_FILENO) == 1);
  const Interruption interruption;
  Batch batch(options, reporter, interruption);
  const unsigned jobs = options.jobs > 0 ? options.jobs : CoreCount();

  std::unique_ptr<Workers> workers;
  if (jobs > 1) {
    const Interruption::HeldSignals held;  // the workers never take them: the reader is woken
    workers = std::make_unique<Workers>(jobs, batch);
    if (workers->Started() < jobs) {
      // At the process's limits (threads, address space): what the workers
      // draw needs room too, so the batch takes half of those that could
      // start, and below two this thread alone.
      const std::size_t started = workers->Started();
      const std::string why = workers->Problem();
      workers.reset();
      if (started / 2 > 1) workers = std::make_unique<Workers>(static_cast<unsigned>(started / 2), batch);
      if (workers && workers->Started() == 0) workers.reset();
      Complain("note: only " + std::to_string(started) + " of " + std::to_string(jobs) + " workers could start (" +
               why + "); the batch runs with " + (workers ? std::to_string(workers->Started()) : std::string("one")));
    }
  }
  const bool inThisThread = !workers;

  BatchInput reader(InterruptibleInput(fd, interruption), options);
  BatchInput::Item item;
  std::uint64_t items = 0, codes = 0;
  bool readAll = false;  // the input was read to its end
  try {
    while (!batch.tally().stop && interruption.Signal() == 0) {
      if (!reader.Next(item)) {
        readAll = interruption.Signal() == 0;  // a signal ends the input early, as if at its end
        break;
      }
      if (!item.problem.empty()) {
        batch.Reject(item);
      } else {
        Job job{item.line, codes++, std::string(item.text)};
        if (!inThisThread)
          workers->Push(std::move(job));
        else
          batch.Process(job);
      }
      if ((++items & 255) == 0) {
        const auto now = Clock::now();
        if (reporter.WantsProgress(now))
          reporter.Progress([&](int columns) { return batch.Bar(reader.BytesConsumed(), totalBytes, columns); }, now);
      }
    }
  } catch (const ColumnError& e) {
    batch.Stop(
        reader.LinesRead() + 1,
        (options.batchFile == "-" ? std::string("standard input") : Shortened(options.batchFile)) + ": " + e.Message(),
        e.Message());
  } catch (const std::exception& e) {
    batch.Stop(reader.LinesRead() + 1,
               "cannot read " +
                   (options.batchFile == "-" ? std::string("standard input") : Shortened(options.batchFile)) +
                   " after line " + std::to_string(reader.LinesRead()) + ": " + e.what(),
               e.what());
  }
  if (totalBytes > 0 && reader.BytesConsumed() == totalBytes) readAll = true;
  if (workers) workers->Finish();
  if (fd != STDIN_FILENO) ::close(fd);
  reporter.Finish();

  Tally& t = batch.tally();
  const int signal = interruption.Signal();
  if (t.stop) Complain(t.fatal);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.2f s", seconds);
  const std::string how = signal != 0 ? std::string("interrupted by ") + SignalName(signal) + ": "
                          : t.stop    ? "stopped: "
                                      : "";
  std::string summary = how + std::to_string(t.done.load()) + " done, " + std::to_string(t.failed.load()) +
                        " failed, " + std::to_string(t.checkDigit.load()) + " with a wrong check digit";
  if (options.verify) summary += ", " + std::to_string(t.scanFailed.load()) + " did not scan";
  if (t.notBegun > 0) summary += ", " + std::to_string(t.notBegun.load()) + " not begun";
  // An interruption is told even when quiet: it explains the status.
  if (!options.quiet || signal != 0) Complain(summary + ", " + time);
  // A batch that stopped early says which lines to run again: with several
  // workers, those that did not get their picture need not be the last.
  if (t.stop || signal != 0) {
    const std::string lines = UnwrittenLinesText(t.unwritten, codes, readAll ? 0 : reader.LinesRead() + 1);
    const std::string why = t.stop ? t.cause : std::string("interrupted by ") + SignalName(signal);
    if (codes > 0 && !lines.empty()) Complain(lines + " not written: " + why);  // before any code, nothing to name
  }
  if (signal != 0) interruption.Reraise();
  return t.Status();
}

}  // namespace cli
