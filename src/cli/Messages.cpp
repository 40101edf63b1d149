// SPDX-License-Identifier: Apache-2.0
// The complaint line, the quoting of codes and file names, and the remarks on a written picture.
#include "cli/Messages.h"

#include <cstdio>

#include "cli/ProcessCode.h"

namespace cli {

void WriteStderr(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

void Complain(const std::string& text) { WriteStderr(std::string(kProgram) + ": " + text + "\n"); }

std::string Remarks(const std::string& code, const Outcome& out) {
  std::string text;
  const std::string where = out.file == "-" ? "standard output" : Shortened(out.file);
  if (out.checkDigitFailed)
    text = Quoted(code) + ": " + out.checkDigitOf + "check digit " + out.foundCheckDigit + " is wrong: expected " +
           out.expectedCheckDigit + " (picture written to " + where + ")";
  if (out.scanFailed) {
    if (!text.empty())
      text += "; ";
    else
      text = Quoted(code) + ": ";
    if (!out.scanDifference.empty())
      text += "the picture written to " + where + " does not scan back to its data: " + out.scanDifference;
    else
      text += "the picture written to " + where + " does not scan back to its code (the decoder read " +
              (out.decoded.empty() ? std::string("nothing") : Quoted(out.decoded)) + ")";
  }
  if (!out.note.empty()) text += (text.empty() ? Quoted(code) + ": " : "; ") + out.note;
  return text;
}

}  // namespace cli
