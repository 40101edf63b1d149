// SPDX-License-Identifier: Apache-2.0
// The sheet run: the X for the stock, each code on its labels, pages handed
// to the file as they fill, the summary, and the print job.
#include "cli/SheetRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/BatchConsole.h"
#include "cli/CodeSource.h"
#include "cli/ExitStatus.h"
#include "cli/Interruption.h"
#include "cli/Messages.h"
#include "cli/ProcessCode.h"
#include "formats/PrintLayout.h"
#include "labels/LabelFit.h"
#include "modules/Modules.h"
#include "platform/FileIo.h"
#include "platform/FileReplace.h"
#include "platform/PlainText.h"
#include "platform/ScratchFile.h"
#include "platform/SysUtils.h"
#include "print/PrintCommand.h"
#include "report/Gs1Report.h"
#include "symbol/DescribedCode.h"

namespace cli {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

labels::FitChoice SheetX(const Options& o) {
  const labels::SheetStock& s = *o.sheet;
  const labels::SymbolSize size = labels::SymbolSizeFor(o);
  if (!o.xDimension) return labels::LargestFittingX(size, s.labelWidth, s.labelHeight, o.dpi);
  labels::FitChoice choice;
  if (labels::Fits(size, *o.xDimension, s.labelWidth, s.labelHeight)) {
    choice.xMillimetres = *o.xDimension;
  } else {
    choice.problem = "--x-dim " + Fixed(*o.xDimension, 3) + " mm: the symbol needs " +
                     Fixed(size.widthModules * *o.xDimension, 1) + " x " +
                     Fixed(size.heightModules * *o.xDimension + size.heightMillimetres, 1) +
                     " mm with its quiet zones, more than a label of " + Fixed(s.labelWidth, 1) + " x " +
                     Fixed(s.labelHeight, 1) + " mm";
  }
  return choice;
}

VectorStyle SheetStyle(const Options& o, double x) {
  return formats::VectorStyleFor(o, x);  // sheets are upright: the angle is 0
}

namespace {

struct Counts {
  std::uint64_t done = 0, failed = 0, checkDigit = 0, scanFailed = 0;
  long long labels = 0;
};

}  // namespace

int RunSheet(const Options& o) {
  const auto start = Clock::now();
  const labels::SheetStock& stock = *o.sheet;
  const std::string& file = *o.output;
  // A PDF on a terminal only garbles the screen.
  if (file == "-" && ::isatty(STDOUT_FILENO) == 1) {
    Complain("will not write a sheet to a terminal; redirect standard output (-o - > FILE) or give -o FILE");
    return kExitUsage;
  }
  try {
    const labels::FitChoice fit = SheetX(o);
    if (fit.xMillimetres == 0) {
      Complain(fit.problem);
      return kExitNoPicture;
    }
    const double x = fit.xMillimetres;
    const VectorStyle style = SheetStyle(o, x);
    const SymbolStyle layout = formats::SymbolStyleFor(o, x);

    // The pages go to a scratch file with no name, which the file writer then
    // puts at the name whole: nothing half written is ever seen there, and
    // nothing is left behind however the run ends.
    std::unique_ptr<ScratchFile> out;
    if (file != "-") out = std::make_unique<ScratchFile>(file);
    const Interruption interruption;
    const std::unique_ptr<PdfSheetPages> sheet = modules::Vector().openPdfSheet(
        stock.pageWidth, stock.pageHeight, o.noText ? "" : formats::kGs1FontFamily,
        [&](std::span<const std::uint8_t> bytes) { return out ? out->Write(bytes) : WriteAll(STDOUT_FILENO, bytes); });

    Reporter reporter(!o.quiet && ::isatty(STDERR_FILENO) == 1);
    Counts n;
    long long next = o.startLabel;  // the label the next code takes
    const long long perSheet = stock.LabelsPerSheet();
    const auto advance = [&] {
      if (++next % perSheet == 0) sheet->EndPage();
    };
    const auto place = [&](std::uint64_t line, const std::string& text) {
      const std::string where = line > 0 ? "line " + std::to_string(line) + ": " : "";
      const DescribedCode c = DescribeCode(text, layout);
      std::string problem = c.problem;
      const SymbolDescription& d = c.description;
      if (problem.empty() && (d.width * x > stock.labelWidth + 0.0005 || d.height * x > stock.labelHeight + 0.0005))
        problem = "with its add-on the symbol is " + Fixed(d.width * x, 1) + " mm wide, wider than the label";
      if (!problem.empty()) {
        ++n.failed;
        reporter.Message(where + Quoted(text) + ": " + problem + "; " +
                         (o.copies > 1 ? "its labels stay" : "its label stays") + " empty");
        for (long i = 0; i < o.copies; ++i) advance();
        return true;
      }
      Outcome remark;
      remark.file = file;
      if (o.validate && c.CheckDigitWrong()) {
        ++n.checkDigit;
        remark.checkDigitFailed = true;
        remark.foundCheckDigit = static_cast<char>('0' + c.checkGiven);
        remark.expectedCheckDigit = static_cast<char>('0' + c.checkComputed);
      }
      if (o.verify) {
        const double dpi = std::max(o.dpi.value_or(0.0), 4 * kMillimetresPerInch / x);
        remark.decoded =
            modules::Reader().decodeEan13WithAddOn(*modules::Vector().rasteriseVectorSymbol(d, style, dpi));
        remark.scanFailed = remark.decoded != (c.addOn.empty() ? c.code : c.code + "+" + c.addOn);
        if (remark.scanFailed) ++n.scanFailed;
      }
      if (const std::string remarks = Remarks(text, remark); !remarks.empty()) reporter.Message(where + remarks);
      ++n.done;
      for (long i = 0; i < o.copies; ++i) {
        const labels::LabelPlace p = labels::PlaceOf(stock, next);
        sheet->Place(d, style, p.x + (stock.labelWidth - d.width * x) / 2,
                     p.y + (stock.labelHeight - d.height * x) / 2);
        ++n.labels;
        advance();
      }
      if ((n.done & 255) == 0) {
        const auto now = Clock::now();
        if (reporter.WantsProgress(now))
          reporter.Progress(
              [&](int columns) {
                std::string line = std::to_string(n.labels) + " labels, " + std::to_string(sheet->Pages()) + " pages";
                if (columns > 1 && line.size() >= static_cast<std::size_t>(columns)) line.resize(columns - 1);
                return line;
              },
              now);
      }
      return true;
    };
    const std::string readProblem = ForEachCode(
        o, place,
        [&](std::uint64_t line, std::string_view s, std::size_t len) {
          ++n.failed;
          reporter.Message(OverlongMessage(line, s, len) + "; its label stays empty");
          for (long i = 0; i < o.copies; ++i) advance();
        },
        &interruption);
    reporter.Finish();
    if (const int signal = interruption.Signal(); signal != 0) {
      Complain(
          std::string("interrupted by ") + SignalName(signal) + ": " + std::to_string(n.labels) + " labels drawn; " +
          (file == "-" ? std::string("the sheet on standard output is incomplete") : Shortened(file) + " not written"));
      interruption.Reraise();
    }
    if (!readProblem.empty()) {
      Complain(readProblem + "; no sheet written");
      return kExitNoPicture;
    }
    sheet->Finish();
    if (out) WriteFileReplacing(file, out->Content());

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::string summary = std::to_string(n.labels) + " labels on " + std::to_string(sheet->Pages()) + " page" +
                          (sheet->Pages() == 1 ? "" : "s") + " of " + stock.name + " at X = " + Fixed(x, 3) + " mm (" +
                          Fixed(100 * x / kNominalX, 0) + "%) to " + (file == "-" ? "standard output" : file) + ": " +
                          std::to_string(n.done) + " done, " + std::to_string(n.failed) + " failed, " +
                          std::to_string(n.checkDigit) + " with a wrong check digit";
    if (o.verify) summary += ", " + std::to_string(n.scanFailed) + " did not scan";
    if (!o.quiet) Complain(summary + ", " + Fixed(seconds, 2) + " s");

    if (o.print) {
      if (const std::string problem = print::SendToPrinter(file, o.printQueue); !problem.empty()) {
        Complain(Printable(problem));
        return kExitNoPicture;
      }
    }
    return ExitStatusFor(n.failed > 0, n.scanFailed > 0, n.checkDigit > 0);
  } catch (const std::exception& e) {  // the font, the file, cairo: every label alike
    Complain(Printable(e.what()) + (file == "-" ? "" : "; " + Printable(file) + " not written"));
    return kExitNoPicture;
  }
}

}  // namespace cli
