// SPDX-License-Identifier: Apache-2.0
// Each code's symbol measured (report/Measure.h), judged, and written out as it comes.
#include "cli/ReportRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/CodeSource.h"
#include "cli/ExitStatus.h"
#include "cli/Messages.h"
#include "report/Gs1Report.h"
#include "report/Measure.h"

namespace cli {

int RunReport(const Options& o) {
  const PictureFormat format = EffectiveFormat(o);
  report::HowDrawn how;
  try {
    how = report::HowDrawnFor(o, format, o.sheet ? &*o.sheet : nullptr);
    if (o.printGain || o.barReduction != 0) how.printGain = o.printGain.value_or(0);
    if (!how.problem.empty()) {
      Complain(how.problem);
      return kExitNoPicture;
    }
  } catch (const std::exception& e) {
    Complain(Printable(e.what()));
    return kExitNoPicture;
  }

  bool anyFail = false, anyMissing = false, stopped = false;
  int outputError = 0;  // why standard output took no more, once it failed
  const auto put = [&](const std::string& text) {
    if (outputError == 0 && std::fputs(text.c_str(), stdout) == EOF) outputError = errno != 0 ? errno : EIO;
  };
  if (o.report == ReportFormat::Table) put(report::ReportTableHeading());
  const auto report = [&](const report::SymbolFacts& facts) {
    const report::SymbolReport r = report::JudgeSymbol(facts);
    anyFail = anyFail || !r.pass;
    anyMissing = anyMissing || !facts.drawn;
    put(o.report == ReportFormat::Json ? report::ReportJson(r) : report::ReportTableRows(r));
  };
  const auto reportMatrix = [&](const report::MatrixFacts& facts) {
    const report::MatrixReport r = report::JudgeMatrix(facts);
    anyFail = anyFail || !r.pass;
    anyMissing = anyMissing || !facts.drawn;
    put(o.report == ReportFormat::Json ? report::ReportJson(r) : report::ReportTableRows(r));
  };
  const std::string readProblem = ForEachCode(
      o,
      [&](std::uint64_t line, const std::string& text) {
        try {
          report::Measured measured = report::MeasureAny(text, o, how);
          if (measured.linear) {
            measured.linear->line = static_cast<long long>(line);
            report(*measured.linear);
          }
          if (measured.matrix) {
            measured.matrix->line = static_cast<long long>(line);
            reportMatrix(*measured.matrix);
          }
          return outputError == 0;           // nobody reads the rest
        } catch (const std::exception& e) {  // the layout's font: every code alike
          Complain(Printable(e.what()));
          stopped = true;
          return false;
        }
      },
      [&](const BatchInput::Item& item) {
        report::SymbolFacts facts;
        // A line too long to keep is shown by its start.
        facts.code = item.text.size() > 20 ? std::string(item.text.substr(0, 20)) + "..." : std::string(item.text);
        facts.line = static_cast<long long>(item.line);
        facts.problem = item.problem;
        report(facts);
      });
  if (!readProblem.empty()) Complain(readProblem);
  if (std::fflush(stdout) != 0 && outputError == 0) outputError = errno != 0 ? errno : EIO;
  if (outputError != 0) {
    Complain(std::string("cannot write the report to standard output: ") + std::strerror(outputError));
    return kExitNoPicture;
  }
  if (stopped || anyMissing || !readProblem.empty()) return kExitNoPicture;
  return anyFail ? kExitReportFailed : kExitOk;
}

}  // namespace cli
