// SPDX-License-Identifier: Apache-2.0
// One code drawn, written and sorted into an outcome; the check-digit recorder.
#include "cli/ProcessCode.h"

#include "formats/FileNames.h"
#include "formats/MatrixReading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "cli/Messages.h"
#include "formats/PictureEncoders.h"
#include "formats/PrintLayout.h"
#include "gs1/Gs1Error.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "platform/FileIo.h"
#include "platform/FileReplace.h"
#include "platform/PlainText.h"
#include "platform/Seams.h"
#include "platform/SysUtils.h"
#include "symbol/CheckDigit.h"
#include "symbol/CodeText.h"
#include "symbol/Ean13.h"
#include "symbol/RetailCode.h"
#include "symbol/barcod.h"

namespace cli {
namespace {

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

// One code's symbol drawn in the run's format, before it is written.
struct DrawnCode {
  std::string problem;  // why there is no picture ("" when there is one)
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<TBitmap> seen;         // what a scanner would see (with --verify, or a picture)
  double pageWidth = 0, pageHeight = 0;  // millimetres
  std::string name;                      // the file's name in the output folder
  std::string expected;                  // what reading it back must give
  enum class Reading { Ean13, Ean13WithAddOn, Retail, Matrix, Dual } reading = Reading::Ean13;
  std::optional<MatrixCode> matrix;  // a 2D code: what it must read back as
  const char* readerFormat = "EAN-13";
  // A wrong check digit (when the options test it).
  bool checkDigitWrong = false;
  char foundCheckDigit = 0, expectedCheckDigit = 0;
  const char* checkDigitOf = "";
};

// A code of a type other than EAN-13, always in the print-ready layout.
DrawnCode DrawRetailCode(const CodeText& parts, const Options& options, PictureFormat format) {
  DrawnCode drawn;
  const RetailCode code = ReadRetailCode(parts.type, parts.code);
  if (options.validate && !CheckDigitProblem(code).empty()) {
    drawn.checkDigitWrong = true;
    drawn.foundCheckDigit = code.foundCheckDigit;
    drawn.expectedCheckDigit = code.expectedCheckDigit;
    drawn.checkDigitOf = code.checkDigitOf;
  }
  const formats::Seen seen = options.verify ? formats::Seen::Wanted : formats::Seen::NotWanted;
  formats::DrawnFile printed = formats::DrawRetailPrintFile(code, parts.addOn, options, format, seen);
  drawn.bytes = std::move(printed.bytes);
  drawn.seen = std::move(printed.seen);
  drawn.pageWidth = printed.pageWidth;
  drawn.pageHeight = printed.pageHeight;
  drawn.name = formats::RetailPictureFileName(code, format, parts.addOn);
  drawn.expected = parts.addOn.empty() ? code.digits : code.digits + "+" + parts.addOn;
  drawn.reading = DrawnCode::Reading::Retail;
  drawn.readerFormat = ReaderFormatOf(code.type);
  return drawn;
}

// The dual label: a linear retail code and beside it a 2D symbol of its GTIN-14 and --ai's AIs.
DrawnCode DrawDualCode(const CodeText& parts, const Options& options, PictureFormat format) {
  DrawnCode drawn;
  const formats::DualCode dual = formats::DualCodeOf(parts.type, parts.code, parts.addOn, options);
  const formats::Seen seen = options.verify ? formats::Seen::Wanted : formats::Seen::NotWanted;
  formats::DrawnFile printed =
      formats::DrawDualPrintFile(dual.code, dual.addOn, dual.matrix, dual.request, options, format, seen);
  drawn.bytes = std::move(printed.bytes);
  drawn.seen = std::move(printed.seen);
  drawn.pageWidth = printed.pageWidth;
  drawn.pageHeight = printed.pageHeight;
  drawn.name = formats::DualPictureFileName(dual.code, dual.addOn, dual.matrix, format);
  drawn.expected = dual.code.digits;
  drawn.reading = DrawnCode::Reading::Dual;
  drawn.readerFormat = ReaderFormatOf(dual.code.type);
  drawn.matrix = dual.matrix;
  return drawn;
}

// An EAN-13 code: the window's picture unless an option asks for the print layout.
DrawnCode DrawEan13Code(const CodeText& parts, const Options& options, PictureFormat format) {
  DrawnCode drawn;
  const std::string& code = parts.code;
  if (!HasEan13Length(code)) {
    drawn.problem =
        "wrong length: " + Counted(static_cast<long long>(code.size()), "character") + ", an EAN-13 code has 13";
    return drawn;
  }
  // Tested first, as the routine tests it: a non-digit is named in the same order.
  if (options.validate) {
    const CheckDigitFinding check = CheckEan13CheckDigit(code);
    drawn.checkDigitWrong = !check.Ok();
    drawn.foundCheckDigit = static_cast<char>('0' + check.given);
    drawn.expectedCheckDigit = static_cast<char>('0' + check.expected);
  }
  drawn.expected = parts.addOn.empty() ? code : code + "+" + parts.addOn;
  if (options.PrintLayout() || !parts.addOn.empty() || IsVector(format)) {
    const formats::Seen seen = options.verify ? formats::Seen::Wanted : formats::Seen::NotWanted;
    formats::DrawnFile printed = formats::DrawPrintFile(code, parts.addOn, options, format, seen);
    drawn.bytes = std::move(printed.bytes);
    drawn.seen = std::move(printed.seen);
    drawn.pageWidth = printed.pageWidth;
    drawn.pageHeight = printed.pageHeight;
    drawn.reading = DrawnCode::Reading::Ean13WithAddOn;
  } else {
    drawn.seen = formats::DrawWindowPicture(code, options);
    drawn.bytes = formats::EncodePicture(*drawn.seen, format);
    drawn.pageWidth = drawn.seen->Width() * 25.4 / options.Dpi();
    drawn.pageHeight = drawn.seen->Height() * 25.4 / options.Dpi();
    drawn.reading = DrawnCode::Reading::Ean13;
  }
  // Named once drawn: a code that is no symbol is refused as such, not as a name.
  drawn.name = formats::PictureFileName(code, format, parts.addOn);
  return drawn;
}

// A 2D code, always in the print-ready layout.
DrawnCode DrawMatrixCode(const MatrixText& text, const Options& options, PictureFormat format) {
  DrawnCode drawn;
  const MatrixCode code = ReadMatrixCode(text.type, text.text, options.matrix);
  const formats::Seen seen = options.verify ? formats::Seen::Wanted : formats::Seen::NotWanted;
  formats::DrawnFile printed = formats::DrawMatrixPrintFile(code, options, format, seen);
  drawn.bytes = std::move(printed.bytes);
  drawn.seen = std::move(printed.seen);
  drawn.pageWidth = printed.pageWidth;
  drawn.pageHeight = printed.pageHeight;
  drawn.name = formats::MatrixPictureFileName(code, format);
  drawn.reading = DrawnCode::Reading::Matrix;
  drawn.matrix = code;
  return drawn;
}

// What a reader makes of the picture, as a message shows it.
std::string ReadBack(const DrawnCode& drawn) {
  if (!drawn.seen) return {};
  switch (drawn.reading) {
    case DrawnCode::Reading::Ean13: return modules::Reader().decodeEan13(*drawn.seen);
    case DrawnCode::Reading::Ean13WithAddOn: return modules::Reader().decodeEan13WithAddOn(*drawn.seen);
    case DrawnCode::Reading::Retail:
      return DecodedText(modules::Reader().decodeRetail(*drawn.seen), drawn.readerFormat);
    case DrawnCode::Reading::Matrix:
    case DrawnCode::Reading::Dual: break;
  }
  return {};
}

// Twelve digits given for an EAN-13 code, with no type named, whose last is
// the check digit of the first eleven: most likely a UPC-A code. Not where
// they begin as an ISBN or an ISSN does (978, 979, 977: the EAN-13 code of a
// book or a serial), nor with 0000 (an EAN-8 code's GTIN-12 form, no UPC-A).
bool LooksLikeUpcA(const std::string& text, const CodeText& parts) {
  if (text.find(':') != std::string::npos) return false;
  const std::string_view twelve = std::string_view(parts.code).substr(0, 12);
  for (const std::string_view prefix : {"978", "979", "977", "0000"})
    if (twelve.substr(0, prefix.size()) == prefix) return false;
  return twelve.back() - '0' == Gs1CheckDigit(twelve.substr(0, 11));
}

}  // namespace

Outcome ProcessCode(const std::string& text, const std::string& file, const std::string& dir, const Options& options,
                    PictureFormat format) {
  Outcome out;
  try {
    if (const auto matrix = MatrixTextOf(text, options.matrixType)) {
      const DrawnCode drawn = DrawMatrixCode(*matrix, options, format);
      out.file = !file.empty() ? file : dir.empty() ? drawn.name : dir + "/" + drawn.name;
      WritePicture(out.file, drawn.bytes);
      if (options.verify) {
        out.scanDifference = formats::MatrixReadingProblem(*drawn.matrix, modules::Reader().decodeSymbols(*drawn.seen));
        out.scanFailed = !out.scanDifference.empty();
      }
      return out;
    }
    const CodeText parts = SplitCodeText(text, options.type);
    if (!parts.problem.empty()) {
      out.kind = Outcome::NoPicture;
      out.reason = "add-on '" + Printable(parts.addOn) + "': " + parts.problem + "; no picture";
      return out;
    }
    const DrawnCode drawn = options.with2d                    ? DrawDualCode(parts, options, format)
                            : parts.type == RetailType::Ean13 ? DrawEan13Code(parts, options, format)
                                                              : DrawRetailCode(parts, options, format);
    if (!drawn.problem.empty()) {
      out.kind = Outcome::NoPicture;
      out.reason = drawn.problem + "; no picture";
      return out;
    }
    out.checkDigitFailed = drawn.checkDigitWrong;
    if (out.checkDigitFailed) {
      out.foundCheckDigit = drawn.foundCheckDigit;
      out.expectedCheckDigit = drawn.expectedCheckDigit;
      out.checkDigitOf = drawn.checkDigitOf;
    }
    if (parts.checkDigitAdded && LooksLikeUpcA(text, parts))
      out.note = "read as the first 12 digits of the EAN-13 code " + parts.code +
                 "; if it is a UPC-A code, -t upca draws that";
    out.file = !file.empty() ? file : dir.empty() ? drawn.name : dir + "/" + drawn.name;
    out.pageWidth = drawn.pageWidth;
    out.pageHeight = drawn.pageHeight;
    WritePicture(out.file, drawn.bytes);
    if (options.verify && drawn.reading == DrawnCode::Reading::Dual) {
      out.scanDifference = formats::DualReadingProblem(drawn.readerFormat, drawn.expected, *drawn.matrix,
                                                       modules::Reader().decodeSymbols(*drawn.seen));
      out.scanFailed = !out.scanDifference.empty();
    } else if (options.verify) {
      out.decoded = ReadBack(drawn);
      out.scanFailed = out.decoded != drawn.expected;
    }
    return out;
  } catch (const EConvertError& e) {  // a character that is not a digit
    out.kind = Outcome::NoPicture;
    out.reason = Printable(e.Message()) + "; no picture";
  } catch (const ECodeError& e) {  // a text that is no code of its type
    out.kind = Outcome::NoPicture;
    out.reason = Printable(e.Message()) + "; no picture";
    if (!e.Rule().empty()) out.reason += std::string("\n") + kProgram + ": " + e.Rule();
  } catch (const gs1::Gs1Error& e) {  // GS1 data that breaks a rule; its message quotes what it shows
    out.kind = Outcome::NoPicture;
    out.reason = e.Message() + "; no picture";
  } catch (const EFCreateError& e) {
    // The writer's own text names the file as given; the reason follows it.
    out.kind = StopsTheRun(e, out.file) ? Outcome::Fatal : Outcome::NoPicture;
    out.reason = Shortened(e.Message()) + Because(e);
    out.cause = e.Reason();
    if (const std::string why = DirectoryProblem(out.file); !why.empty() && e.Reason().empty()) {
      out.reason += " (" + why + ")";
      out.cause = why;
    }
  } catch (const EWriteError& e) {
    out.kind = Outcome::Fatal;
    out.reason = e.Message() + " writing " + Where(out.file) + Because(e);
    out.cause = e.Reason().empty() ? e.Message() : e.Reason();
  } catch (const std::exception& e) {
    out.kind = Outcome::Fatal;  // the drawing's own errors concern every code alike
    out.reason = e.what();
    out.cause = out.reason;
  }
  return out;
}

}  // namespace cli
