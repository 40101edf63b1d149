// SPDX-License-Identifier: Apache-2.0
// The sheet run: the X for the stock, each code on its labels
// (labels/LabelSheet.h), the messages, the summary and the print job.
#include "cli/SheetRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "cli/BatchConsole.h"
#include "cli/CodeSource.h"
#include "cli/ExitStatus.h"
#include "cli/Interruption.h"
#include "cli/Messages.h"
#include "cli/ProcessCode.h"
#include "labels/LabelSheet.h"
#include "platform/FileIo.h"
#include "platform/FileReplace.h"
#include "platform/PlainText.h"
#include "platform/ScratchFile.h"
#include "platform/SysUtils.h"
#include "print/PrintCommand.h"
#include "symbol/Gs1Figures.h"

namespace cli {

int RunSheet(const Options& o) {
  const auto start = Clock::now();
  const labels::SheetStock& stock = *o.sheet;
  const std::string& file = *o.output;
  // A PDF on a terminal only garbles the screen.
  if (file == "-" && ::isatty(STDOUT_FILENO) == 1) {
    Complain("will not write a sheet to a terminal; redirect standard output (-o - > FILE) or give -o FILE");
    return kExitUsage;
  }
  int writeError = 0;  // the system's reason when the pages could not be written
  const auto written = [&](bool ok) {
    if (!ok && writeError == 0) writeError = errno != 0 ? errno : EIO;
    return ok;
  };
  try {
    const labels::FitChoice fit = labels::SheetX(o, stock);
    // 2D and dual labels take an X of their own: only EAN-13 codes among them miss out.
    const bool ownX = labels::LabelsOfTheirOwnX(o);
    if (fit.xMillimetres == 0 && !ownX) {
      Complain(fit.problem);
      return kExitNoPicture;
    }
    const double x = fit.xMillimetres > 0 ? fit.xMillimetres : kNominalX;
    labels::SheetDrawing drawing = labels::SheetDrawingFor(o, x);
    if (fit.xMillimetres == 0) drawing.eanProblem = fit.problem;

    // The pages go to a scratch file with no name, which the file writer then
    // puts at the name whole: nothing half written is ever seen there, and
    // nothing is left behind however the run ends.
    std::unique_ptr<ScratchFile> out;
    if (file != "-") out = std::make_unique<ScratchFile>(file);
    const Interruption interruption;
    labels::LabelSheet sheet(stock, drawing, o.startLabel, [&](std::span<const std::uint8_t> bytes) {
      return written(out ? out->Write(bytes) : WriteAll(STDOUT_FILENO, bytes));
    });
    const labels::SheetCounts& n = sheet.Counts();

    Reporter reporter(!o.quiet && ::isatty(STDERR_FILENO) == 1);
    // After every label: the progress line every 256 of them, so that it
    // moves however the labels come, and a signal looked at, so that no
    // number of copies keeps it waiting.
    std::uint64_t steps = 0;
    const auto step = [&] {
      if ((++steps & 255) == 0) {
        const auto now = Clock::now();
        if (reporter.WantsProgress(now))
          reporter.Progress(
              [&](int columns) {
                std::string line = std::to_string(n.labels) + " labels, " + std::to_string(sheet.Pages()) + " pages";
                if (columns > 1 && line.size() >= static_cast<std::size_t>(columns)) line.resize(columns - 1);
                return line;
              },
              now);
      }
      return interruption.Signal() == 0;
    };
    const auto place = [&](std::uint64_t line, const std::string& text) {
      const std::string where = line > 0 ? "line " + std::to_string(line) + ": " : "";
      const labels::SheetCode code = sheet.Prepare(text, o.verify);
      if (!code.problem.empty()) {
        reporter.Message(where + Quoted(text) + ": " + code.problem + "; " +
                         (o.copies > 1 ? "its labels stay" : "its label stays") + " empty");
        return sheet.Place(code, o.copies, step);
      }
      Outcome remark;
      remark.file = file;
      if (code.checkDigitWrong) {
        remark.checkDigitFailed = true;
        remark.foundCheckDigit = static_cast<char>('0' + code.code.checkGiven);
        remark.expectedCheckDigit = static_cast<char>('0' + code.code.checkComputed);
      }
      remark.decoded = code.decoded;
      remark.scanDifference = code.scanDifference;
      remark.scanFailed = code.scanFailed;
      if (const std::string remarks = Remarks(text, remark); !remarks.empty()) reporter.Message(where + remarks);
      return sheet.Place(code, o.copies, step);
    };
    const std::string readProblem = ForEachCode(
        o, place,
        [&](const BatchInput::Item& item) {
          reporter.Message(RejectedMessage(item) + "; its label stays empty");
          sheet.LeaveEmpty(o.copies, step);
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
    sheet.Finish();
    if (out) WriteFileReplacing(file, out->Content());

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // 2D and dual labels take an X of their own: then the range of them.
    const bool oneX = n.done == 0 || (Fixed(n.smallestX, 3) == Fixed(x, 3) && Fixed(n.largestX, 3) == Fixed(x, 3));
    const std::string atX = oneX ? "X = " + Fixed(x, 3) + " mm (" + Fixed(100 * x / kNominalX, 0) + "%)"
                            : Fixed(n.smallestX, 3) == Fixed(n.largestX, 3)
                                ? "X = " + Fixed(n.largestX, 3) + " mm"
                                : "X = " + Fixed(n.smallestX, 3) + " to " + Fixed(n.largestX, 3) + " mm";
    std::string summary = std::to_string(n.labels) + " labels on " + std::to_string(sheet.Pages()) + " page" +
                          (sheet.Pages() == 1 ? "" : "s") + " of " + stock.name + " at " + atX + " to " +
                          (file == "-" ? "standard output" : file) + ": " + std::to_string(n.done) + " done, " +
                          std::to_string(n.failed) + " failed, " + std::to_string(n.checkDigit) +
                          " with a wrong check digit";
    if (o.verify) summary += ", " + std::to_string(n.scanFailed) + " did not scan";
    if (!o.quiet) Complain(summary + ", " + Fixed(seconds, 2) + " s");

    if (o.print) {
      if (const std::string problem = print::SendToPrinter(file, o.printQueue); !problem.empty()) {
        Complain(Printable(problem));
        return kExitNoPicture;
      }
    }
    return ExitStatusFor(n.failed > 0, n.scanFailed > 0, n.checkDigit > 0);
  } catch (const std::exception& e) {  // the font, the file, the writer: every label alike
    const std::string where = file == "-" ? std::string("standard output") : Printable(file);
    std::string problem = Printable(e.what());
    if (writeError != 0) {
      problem = "cannot write the PDF sheet to " + where + ": " + std::strerror(writeError);
    } else if (const auto* error = dynamic_cast<const Exception*>(&e); error && !error->Reason().empty()) {
      // The file writer's errors: a file that cannot be made names itself, a write does not.
      problem = Printable(error->Message()) + (dynamic_cast<const EWriteError*>(&e) ? " writing " + where : "") + ": " +
                error->Reason();
    }
    Complain(problem + (file == "-" ? "" : "; " + Printable(file) + " not written"));
    return kExitNoPicture;
  }
}

}  // namespace cli
