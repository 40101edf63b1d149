// One code drawn, written and sorted into an outcome; the check-digit recorder.
#include "Render.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "Bitmap.h"
#include "CodeText.h"
#include "Ean13.h"
#include "FileIo.h"
#include "FileReplace.h"
#include "LoadedModules.h"
#include "Messages.h"
#include "Picture.h"
#include "PrintPicture.h"
#include "RetailCode.h"
#include "Seams.h"
#include "SysUtils.h"
#include "barcod.h"

namespace cli {
namespace {

thread_local bool checkDigitFailed = false;

// Why files cannot be made in the directory of path, or "" if they seem to can.
std::string DirectoryProblem(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  if (::access(dir.c_str(), W_OK | X_OK) == 0) return {};
  return Shortened(dir) + ": " + std::strerror(errno);
}

// Whether a file that could not be created fails every code alike (the
// directory, the disk, the process's limits) rather than only this name (a
// directory or a read-only file at it, a link that is refused).
bool StopsTheRun(const EFCreateError& e, const std::string& path) {
  switch (e.SystemError()) {
    case ENOSPC:
    case EDQUOT:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EROFS: return true;
    default: return !DirectoryProblem(path).empty();
  }
}

// A file as messages name it.
std::string Where(const std::string& file) { return file == "-" ? "standard output" : Shortened(file); }

// ": REASON", or "" where the system gave none.
std::string Because(const Exception& e) {
  const std::string reason = e.Reason();
  return reason.empty() ? std::string() : ": " + reason;
}

// The format zxing-cpp names a type's symbol by: ISBN and ISSN are EAN-13 symbols.
const char* ReaderFormatOf(RetailType type) {
  switch (type) {
    case RetailType::Ean8: return "EAN-8";
    case RetailType::UpcA: return "UPC-A";
    case RetailType::UpcE: return "UPC-E";
    case RetailType::Ean13:
    case RetailType::Isbn:
    case RetailType::Issn: break;
  }
  return "EAN-13";
}

// How a decoding reads in a message: the digits and add-on, with the format
// in front where it is not the one expected.
std::string DecodedText(const DecodedRetail& got, const char* expectedFormat) {
  if (got.format.empty()) return {};
  std::string text = got.format == expectedFormat ? got.text : got.format + " " + got.text;
  return got.addOn.empty() ? text : text + "+" + got.addOn;
}

void WritePicture(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  if (file == "-") {
    if (!WriteAll(STDOUT_FILENO, bytes)) throw EWriteError("Stream write error", errno);
  } else {
    WriteFileReplacing(file, bytes);
  }
}

// A code of a type other than EAN-13, always in the print-ready layout.
void ProcessRetailCode(const CodeText& parts, const std::string& file, const std::string& dir, const Options& options,
                       PictureFormat format, Outcome& out) {
  const RetailCode code = ReadRetailCode(parts.type, parts.code);
  if (options.validate && !CheckDigitProblem(code).empty()) {
    out.checkDigitFailed = true;
    out.foundCheckDigit = code.foundCheckDigit;
    out.expectedCheckDigit = code.expectedCheckDigit;
    out.checkDigitOf = code.checkDigitOf;
  }
  PrintFile printed = DrawRetailPrintFile(code, parts.addOn, options, format);
  const std::string name = RetailPictureFileName(code, format, parts.addOn);
  out.file = !file.empty() ? file : dir.empty() ? name : dir + "/" + name;
  WritePicture(out.file, printed.bytes);
  if (options.verify) {
    const char* expectedFormat = ReaderFormatOf(code.type);
    const std::string expected = parts.addOn.empty() ? code.digits : code.digits + "+" + parts.addOn;
    out.decoded = printed.seen ? DecodedText(Reader().decodeRetail(*printed.seen), expectedFormat) : std::string();
    out.scanFailed = out.decoded != expected;
  }
}

}  // namespace

void InstallCheckDigitRecorder() {
  SetMessageBoxHandler([](const std::string& text, const std::string&) {
    if (text == kCheckDigitFailedText) checkDigitFailed = true;
  });
}

Rendered Render(const std::string& code, const Options& o) {
  checkDigitFailed = false;
  Rendered r;
  r.picture = CreateEan13Bitmap(code, o.barColor, o.fontSize, o.angle, o.fillColor, /*ToClipboard=*/false, o.validate,
                                o.invert);
  r.checkDigitFailed = checkDigitFailed;
  checkDigitFailed = false;
  return r;
}

std::string PictureFileName(std::string_view code, PictureFormat format, std::string_view addOn) {
  bool digits = code.size() == 13 && (addOn.empty() || addOn.size() == 2 || addOn.size() == 5);
  for (char c : code) digits = digits && c >= '0' && c <= '9';
  for (char c : addOn) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Exception("refusing to name a file after '" + Printable(code) + "'");
  // Built piece by piece: GCC 12 warns falsely about "+" + std::string.
  std::string name(code);
  if (!addOn.empty()) name.append(1, '+').append(addOn);
  return name + ExtensionFor(format);
}

std::string RetailPictureFileName(const RetailCode& code, PictureFormat format, std::string_view addOn) {
  bool digits = !code.digits.empty() && (addOn.empty() || addOn.size() == 2 || addOn.size() == 5);
  for (char c : code.digits) digits = digits && c >= '0' && c <= '9';
  for (char c : addOn) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Exception("refusing to name a file after '" + Printable(code.digits) + "'");
  std::string name = RetailTypeName(code.type);
  name += '-';
  name += code.digits;
  if (!addOn.empty()) {
    name += '+';
    name += addOn;
  }
  return name + ExtensionFor(format);
}

Outcome ProcessCode(const std::string& text, const std::string& file, const std::string& dir, const Options& options,
                    PictureFormat format) {
  Outcome out;
  try {
    const CodeText parts = SplitCodeText(text, options.type);
    const std::string& code = parts.code;
    if (!parts.problem.empty()) {
      out.kind = Outcome::NoPicture;
      out.reason = "add-on '" + Printable(parts.addOn) + "': " + parts.problem + "; no picture";
      return out;
    }
    if (parts.type != RetailType::Ean13) {
      ProcessRetailCode(parts, file, dir, options, format, out);
      return out;
    }
    // The window's picture unless an option asks for another.
    const bool print = options.PrintLayout() || !parts.addOn.empty() || IsVector(format);
    Rendered r;
    PrintFile printed;
    if (!print) {
      r = Render(code, options);
    } else if (HasEan13Length(code)) {
      checkDigitFailed = false;
      if (options.validate) VerifyCheckDigit(code);
      r.checkDigitFailed = checkDigitFailed;
      checkDigitFailed = false;
      printed = DrawPrintFile(code, parts.addOn, options, format);
    }
    if (print ? !printed.seen && printed.bytes.empty() : !r.picture) {
      out.kind = Outcome::NoPicture;
      out.reason = "wrong length: " + std::to_string(code.size()) + " characters, an EAN-13 code has 13; no picture";
      return out;
    }
    out.checkDigitFailed = r.checkDigitFailed;
    if (out.checkDigitFailed) {
      out.foundCheckDigit = code[12];
      out.expectedCheckDigit = static_cast<char>('0' + ExpectedCheckDigit(code));
    }
    out.file = !file.empty() ? file
               : dir.empty() ? PictureFileName(code, format, parts.addOn)
                             : dir + "/" + PictureFileName(code, format, parts.addOn);
    WritePicture(out.file, print ? std::move(printed.bytes) : EncodePicture(*r.picture, format));
    if (options.verify && !print) {
      out.decoded = Reader().decodeEan13(*r.picture);
      out.scanFailed = out.decoded != code;
    } else if (options.verify) {
      const std::string expected = parts.addOn.empty() ? code : code + "+" + parts.addOn;
      out.decoded = printed.seen ? Reader().decodeEan13WithAddOn(*printed.seen) : std::string();
      out.scanFailed = out.decoded != expected;
    }
    return out;
  } catch (const EConvertError& e) {  // a character that is not a digit
    out.kind = Outcome::NoPicture;
    out.reason = Printable(e.Message()) + "; no picture";
  } catch (const ECodeError& e) {  // a text that is no code of its type
    out.kind = Outcome::NoPicture;
    out.reason = Printable(e.Message()) + "; no picture";
  } catch (const EFCreateError& e) {
    // The writer's own text names the file as given; the reason follows it.
    out.kind = StopsTheRun(e, out.file) ? Outcome::Fatal : Outcome::NoPicture;
    out.reason = Shortened(e.Message()) + Because(e);
    if (const std::string why = DirectoryProblem(out.file); !why.empty() && e.Reason().empty())
      out.reason += " (" + why + ")";
  } catch (const EWriteError& e) {
    out.kind = Outcome::Fatal;
    out.reason = e.Message() + " writing " + Where(out.file) + Because(e);
  } catch (const std::exception& e) {
    out.kind = Outcome::Fatal;  // the drawing's own errors concern every code alike
    out.reason = e.what();
  }
  return out;
}

}  // namespace cli
