// SPDX-License-Identifier: Apache-2.0
// RunCli: the command line parsed, then the help, the version, one picture or a batch.
#include "cli/Run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "cli/Batch.h"
#include "cli/Help.h"
#include "cli/Messages.h"
#include "cli/Options.h"
#include "cli/OutputDirectory.h"
#include "cli/ProcessCode.h"
#include "cli/ReportRun.h"
#include "cli/SheetRun.h"
#include "modules/Modules.h"
#include "platform/FileIo.h"
#include "platform/SysUtils.h"
#include "print/PrintCommand.h"

namespace cli {
namespace {

// Loads what a run the options ask for may need, before it writes
// anything: "" when all is there, else the message saying what cannot be
// loaded and why.
std::string LoadModulesFor(const Options& options) {
  const bool report = options.report != ReportFormat::None;
  try {
    if (options.verify || report) modules::Reader();
    if (IsVector(EffectiveFormat(options)) || options.sheet || report) modules::Vector();
  } catch (const Exception& e) { return e.Message(); }
  return {};
}

int RunSingle(const Options& options) {
  // Binary on a terminal only garbles the screen; refuse, as compressors do.
  if (options.output == "-" && ::isatty(STDOUT_FILENO) == 1) {
    Complain("will not write a picture to a terminal; redirect standard output (-o - > FILE) or give -o FILE");
    return kExitUsage;
  }
  if (!OutputDirectoryReady(options)) return kExitNoPicture;
  const Outcome out = ProcessCode(options.code, options.output.value_or(""), options.outDir.value_or(""), options,
                                  EffectiveFormat(options));
  switch (out.kind) {
    case Outcome::NoPicture: Complain(Quoted(options.code) + ": " + out.reason); return kExitNoPicture;
    case Outcome::Fatal: Complain(out.reason); return kExitNoPicture;
    case Outcome::Written: break;
  }
  const std::string remarks = Remarks(options.code, out);
  if (!remarks.empty()) Complain(remarks);
  if (options.print) {
    if (const std::string problem = print::SendToPrinter(out.file, options.printQueue); !problem.empty()) {
      Complain(Printable(problem));
      return kExitNoPicture;
    }
  }
  return ExitStatusFor(false, out.scanFailed, out.checkDigitFailed);
}

// Whether the word after --print or --report was meant as its value: one
// the option knows, or a print queue CUPS has.
bool MeantAsValue(const UsageError::SpacedValue& spaced) {
  if (spaced.known) return true;
  if (spaced.option != "--print" || !print::QueueNameProblem(spaced.word).empty()) return false;
  for (const std::string& queue : print::KnownQueues())
    if (queue == spaced.word) return true;
  return false;
}

// A help, version or stock text written whole to standard output, or a
// failure that says why (a full disk, a closed descriptor).
int Written(const std::string& text) {
  if (WriteAll(STDOUT_FILENO, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
    return kExitOk;
  Complain(std::string("cannot write standard output: ") + std::strerror(errno));
  return kExitNoPicture;
}

}  // namespace

int RunCli(const std::vector<std::string>& args) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const UsageError& e) {
    Complain(Printable(e.what()));
    if (const auto& spaced = e.spacedValue; spaced && MeantAsValue(*spaced))
      Complain("did you mean " + Printable(spaced->option + "=" + spaced->word) + "? (" + spaced->option +
               " takes its value only after '=')");
    WriteStderr(std::string("Try '") + kProgram + " --help' for more information.\n");
    return kExitUsage;
  }
  if (options.action == Action::Single || options.action == Action::Batch) {
    if (const std::string problem = LoadModulesFor(options); !problem.empty()) {
      Complain(Printable(problem));
      return kExitNoPicture;
    }
  }
  switch (options.action) {
    case Action::Help: return Written(HelpText());
    case Action::Version: return Written(std::string(kProgram) + " " + QUILLORIN_VERSION + "\n");
    case Action::Batch:
      if (options.report != ReportFormat::None) return RunReport(options);
      if (options.sheet) return RunSheet(options);
      return RunBatch(options);
    case Action::Single:
      if (options.report != ReportFormat::None) return RunReport(options);
      if (options.sheet) return RunSheet(options);
      return RunSingle(options);
    case Action::StockList: return Written(labels::StockListText());
  }
  return kExitUsage;
}

}  // namespace cli
