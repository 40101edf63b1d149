// SPDX-License-Identifier: Apache-2.0
// Each code's symbol measured (report/Measure.h), judged, and written out as it comes.
#include "cli/ReportRun.h"

#include <cstdio>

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
    if (!how.problem.empty()) {
      Complain(how.problem);
      return kExitNoPicture;
    }
  } catch (const std::exception& e) {
    Complain(Printable(e.what()));
    return kExitNoPicture;
  }

  bool anyFail = false, anyMissing = false, stopped = false;
  if (o.report == ReportFormat::Table) std::fputs(report::ReportTableHeading().c_str(), stdout);
  const auto report = [&](const report::SymbolFacts& facts) {
    const report::SymbolReport r = report::JudgeSymbol(facts);
    anyFail = anyFail || !r.pass;
    anyMissing = anyMissing || !facts.drawn;
    const std::string text = o.report == ReportFormat::Json ? report::ReportJson(r) : report::ReportTableRows(r);
    std::fputs(text.c_str(), stdout);
  };
  const std::string readProblem = ForEachCode(
      o,
      [&](std::uint64_t line, const std::string& text) {
        try {
          report::SymbolFacts facts = report::Measure(text, o, how);
          facts.line = static_cast<long long>(line);
          report(facts);
          return true;
        } catch (const std::exception& e) {  // the layout's font: every code alike
          Complain(Printable(e.what()));
          stopped = true;
          return false;
        }
      },
      [&](std::uint64_t line, std::string_view start, std::size_t length) {
        report::SymbolFacts facts;
        facts.code = std::string(start.substr(0, 20)) + "...";
        facts.line = static_cast<long long>(line);
        facts.problem = "wrong length: " + std::to_string(length) + " characters, an EAN-13 code has 13";
        report(facts);
      });
  if (!readProblem.empty()) Complain(readProblem);
  if (std::fflush(stdout) != 0) return kExitNoPicture;
  if (stopped || anyMissing || !readProblem.empty()) return kExitNoPicture;
  return anyFail ? kExitReportFailed : kExitOk;
}

}  // namespace cli
