// One code drawn, written and sorted into an outcome; the check-digit recorder.
#include "Render.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "Bitmap.h"
#include "DecodeEan13.h"
#include "Ean13.h"
#include "FileIo.h"
#include "FileReplace.h"
#include "Messages.h"
#include "Picture.h"
#include "Seams.h"
#include "SysUtils.h"
#include "barcod.h"

namespace cli {
namespace {

thread_local bool checkDigitFailed = false;

// A name that is taken by something this one file cannot replace (a
// directory, a device, a read-only file): only this code fails, the run goes on.
bool NameOccupied(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return ::access(path.c_str(), W_OK) != 0;
  return !S_ISLNK(st.st_mode);
}

// Why files cannot be made in the directory of path, or "" if they seem to can.
std::string DirectoryProblem(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  if (::access(dir.c_str(), W_OK | X_OK) == 0) return {};
  return dir + ": " + std::strerror(errno);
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

std::string PictureFileName(std::string_view code, PictureFormat format) {
  bool digits = code.size() == 13;
  for (char c : code) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Exception("refusing to name a file after '" + Printable(code) + "'");
  return std::string(code) + ExtensionFor(format);
}

Outcome ProcessCode(const std::string& code, const std::string& file, const std::string& dir, const Options& options,
                    PictureFormat format) {
  Outcome out;
  try {
    Rendered r = Render(code, options);
    if (!r.picture) {
      out.kind = Outcome::NoPicture;
      out.reason = "wrong length: " + std::to_string(code.size()) + " characters, an EAN-13 code has 13; no picture";
      return out;
    }
    out.checkDigitFailed = r.checkDigitFailed;
    out.file = !file.empty() ? file
               : dir.empty() ? PictureFileName(code, format)
                             : dir + "/" + PictureFileName(code, format);
    const std::vector<std::uint8_t> bytes = EncodePicture(*r.picture, format);
    if (out.file == "-") {
      if (!WriteAll(STDOUT_FILENO, bytes)) throw EWriteError("Stream write error");
    } else {
      WriteFileReplacing(out.file, bytes);
    }
    if (options.verify) {
      out.decoded = DecodeEan13(*r.picture);
      out.scanFailed = out.decoded != code;
    }
    return out;
  } catch (const EConvertError& e) {  // a character that is not a digit
    out.kind = Outcome::NoPicture;
    out.reason = Printable(e.Message()) + "; no picture";
  } catch (const EFCreateError& e) {
    if (NameOccupied(out.file)) {
      out.kind = Outcome::NoPicture;
      out.reason = e.Message() + " (the name is taken by a directory, a device or a read-only file)";
    } else {
      out.kind = Outcome::Fatal;
      const std::string why = DirectoryProblem(out.file);
      out.reason = e.Message() + (why.empty() ? "" : " (" + why + ")");
    }
  } catch (const EWriteError& e) {
    out.kind = Outcome::Fatal;
    out.reason = e.Message() + " writing " + out.file;
  } catch (const std::exception& e) {
    out.kind = Outcome::Fatal;  // the drawing's own errors concern every code alike
    out.reason = e.what();
  }
  return out;
}

}  // namespace cli
