// The complaint line, the quoting of codes and file names, and the remarks on a written picture.
#include "Messages.h"

#include <cstdio>

#include "Render.h"

namespace cli {

void WriteStderr(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

void Complain(const std::string& text) { WriteStderr(std::string(kProgram) + ": " + text + "\n"); }

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string Cut(std::string_view text, std::size_t keep) {
  if (text.size() <= 2 * keep) return std::string(text);
  return std::string(text.substr(0, keep)) + "...";
}

std::string Shortened(std::string_view text, std::size_t keep) {
  const bool cut = text.size() > 2 * keep;
  return Printable(cut ? text.substr(0, keep) : text) + (cut ? "..." : "");
}

std::string Quoted(std::string_view code, std::size_t keep) {
  const bool cut = code.size() > 2 * keep;
  // Built piece by piece: GCC 12 warns falsely about "'" + std::string.
  std::string out(1, '\'');
  out += Printable(cut ? code.substr(0, keep) : code);
  out += cut ? "'..." : "'";
  return out;
}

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
    text += "the picture written to " + where + " does not scan back to its code (the decoder read " +
            (out.decoded.empty() ? std::string("nothing") : Quoted(out.decoded)) + ")";
  }
  return text;
}

}  // namespace cli
