// SPDX-License-Identifier: Apache-2.0
// The facts of each symbol measured (its description, its X and the pixels
// a scanner would see), judged, and written out as they come.
#include "cli/ReportRun.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/CodeSource.h"
#include "cli/ExitStatus.h"
#include "cli/Messages.h"
#include "cli/ProcessCode.h"
#include "cli/SheetRun.h"
#include "formats/PrintLayout.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/SysUtils.h"
#include "report/Gs1Report.h"
#include "symbol/DescribedCode.h"

namespace cli {
namespace {

constexpr double kMillimetresPerInch = 25.4;

// How the options draw: the X, the printer's dpi when known, and whether the
// symbol is the window's own picture.
struct HowDrawn {
  double x = 0;
  std::optional<double> dpi;
  bool window = false;
  bool sheet = false;
  SymbolStyle layout;
};

report::SymbolFacts Measure(const std::string& text, const Options& o, const HowDrawn& how, PictureFormat format) {
  report::SymbolFacts f;
  f.code = text;
  const DescribedCode c = DescribeCode(text, how.layout);
  if (!c.problem.empty()) {
    f.problem = c.problem;
    return f;
  }
  f.drawn = true;
  f.xMillimetres = how.x;
  f.dpi = how.dpi;
  f.barHeightModules = c.style.barHeight;
  f.quietLeft = c.description.quietLeft;
  f.quietRight = c.description.quietRight;
  f.addOn = !c.addOn.empty();
  f.checkGiven = c.checkGiven;
  f.checkComputed = c.checkComputed;
  const std::string expected = c.addOn.empty() ? c.code : c.code + "+" + c.addOn;
  if (how.window && c.addOn.empty()) {
    const auto picture = formats::DrawWindowPicture(c.code, o);
    f.decoded = picture ? modules::Reader().decodeEan13(*picture) : std::string();
  } else if (how.sheet) {
    const double dpi = std::max(how.dpi.value_or(0), 4 * kMillimetresPerInch / how.x);
    f.decoded = modules::Reader().decodeEan13WithAddOn(
        *modules::Vector().rasteriseVectorSymbol(c.description, SheetStyle(o, how.x), dpi));
  } else {
    const formats::PrintFile printed = formats::DrawPrintFile(c.code, c.addOn, o, format, formats::Seen::Wanted);
    f.decoded = printed.seen ? modules::Reader().decodeEan13WithAddOn(*printed.seen) : std::string();
  }
  f.scans = f.decoded == expected;
  return f;
}

}  // namespace

int RunReport(const Options& o) {
  const PictureFormat format = EffectiveFormat(o);
  HowDrawn how;
  try {
    if (o.sheet) {
      const labels::FitChoice fit = SheetX(o);
      if (fit.xMillimetres == 0) {
        Complain(fit.problem);
        return kExitNoPicture;
      }
      how.x = fit.xMillimetres;
      how.sheet = true;
      how.dpi = o.dpi;
    } else {
      const formats::ModuleSize module = formats::ModuleSizeFor(o, format);
      how.x = module.millimetres;
      how.window = !o.PrintLayout() && !IsVector(format);
      if (!IsVector(format) || o.dpi) how.dpi = o.Dpi();  // a picture's pixels are the printer's
    }
    how.layout = formats::SymbolStyleFor(o, how.x);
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
  const std::string readProblem = ForEachCode(
      o,
      [&](std::uint64_t line, const std::string& text) {
        try {
          report::SymbolFacts facts = Measure(text, o, how, format);
          facts.line = static_cast<long long>(line);
          report(facts);
          return outputError == 0;           // nobody reads the rest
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
  if (std::fflush(stdout) != 0 && outputError == 0) outputError = errno != 0 ? errno : EIO;
  if (outputError != 0) {
    Complain(std::string("cannot write the report to standard output: ") + std::strerror(outputError));
    return kExitNoPicture;
  }
  if (stopped || anyMissing || !readProblem.empty()) return kExitNoPicture;
  return anyFail ? kExitReportFailed : kExitOk;
}

}  // namespace cli
