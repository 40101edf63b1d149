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
#include "platform/SysUtils.h"

namespace cli {
namespace {

struct Tally {
  std::atomic<std::uint64_t> lines{0}, done{0}, failed{0}, checkDigit{0}, scanFailed{0};
  std::atomic<bool> stop{false};
  std::mutex fatalMutex;
  std::string fatal;  // the first error that stopped the run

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
    // not begun are left; those in flight finish.
    if (tally_.stop || interruption_.Signal() != 0) return;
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

  // A line that gives no code (too long to keep, a field that is not there):
  // no picture, and no need to hold it.
  void Reject(const BatchInput::Item& item) {
    ++tally_.failed;
    reporter_.Message(RejectedMessage(item) + "; no picture");
  }

  void Stop(const std::string& message) {
    std::lock_guard<std::mutex> guard(tally_.fatalMutex);
    if (tally_.stop.exchange(true)) return;
    tally_.fatal = message;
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

  JobQueue queue(static_cast<std::size_t>(jobs) * 8);
  std::vector<std::thread> workers;
  if (jobs > 1) {
    const Interruption::HeldSignals held;  // the workers never take them: the reader is woken
    for (unsigned i = 0; i < jobs; ++i)
      workers.emplace_back([&] {
        Job job;
        while (queue.Pop(job)) batch.Process(job);
      });
  }

  BatchInput reader(InterruptibleInput(fd, interruption), options);
  BatchInput::Item item;
  std::uint64_t items = 0;
  try {
    while (!batch.tally().stop && interruption.Signal() == 0 && reader.Next(item)) {
      if (!item.problem.empty()) {
        batch.Reject(item);
      } else {
        Job job{item.line, std::string(item.text)};
        if (jobs > 1)
          queue.Push(std::move(job));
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
    batch.Stop((options.batchFile == "-" ? std::string("standard input") : Shortened(options.batchFile)) + ": " +
               e.Message());
  } catch (const std::exception& e) {
    batch.Stop("cannot read " +
               (options.batchFile == "-" ? std::string("standard input") : Shortened(options.batchFile)) +
               " after line " + std::to_string(reader.LinesRead()) + ": " + e.what());
  }
  queue.Close();
  for (auto& w : workers) w.join();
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
  // An interruption is told even when quiet: it explains the status.
  if (!options.quiet || signal != 0) Complain(summary + ", " + time);
  if (signal != 0) interruption.Reraise();
  return t.Status();
}

}  // namespace cli
