#pragma once
// One code through the barcode routine to a picture file, with the outcome
// sorted for the command line: written (perhaps with a wrong check digit or
// not scanning back), no picture for this code, or an error that stops a run.
#include <memory>
#include <string>
#include <string_view>

#include "Messages.h"  // Printable and Quoted, for showing an outcome's code and reason
#include "Options.h"

class TBitmap;

namespace cli {

// Installs the message-box handler that records, for the calling thread, that
// the code being drawn failed its check digit. Install it once, before any
// thread renders; it stays for the life of the process.
void InstallCheckDigitRecorder();

// CreateEan13Bitmap with the options' parameters and no clipboard. picture is
// empty for a code of the wrong length. Raises what the routine raises.
struct Rendered {
  std::unique_ptr<TBitmap> picture;
  bool checkDigitFailed = false;
};
Rendered Render(const std::string& code, const Options& options);

// The file name of a code's picture: the code and the extension. Only a code
// that became a picture is named, and such a code is 13 ASCII digits, so the
// name holds no '/' and does not start with '.'. Anything else raises
// Exception rather than name a file outside the output directory.
// With an add-on (2 or 5 digits), the name is CODE+ADDON and the extension.
std::string PictureFileName(std::string_view code, PictureFormat format, std::string_view addOn = {});

// The file name of a code of another retail type: TYPE-DIGITS, the add-on
// as above, and the extension (e.g. "upca-036000291452.png"): the digits
// its symbol carries, so that no two types share a name.
std::string RetailPictureFileName(const RetailCode& code, PictureFormat format, std::string_view addOn = {});

struct Outcome {
  enum Kind {
    Written,    // the picture was written; see the two flags
    NoPicture,  // this code gave no picture; reason says why
    Fatal,      // an error no other code would escape (unwritable directory,
                // full disk, a size the drawing cannot honour); reason says it
  } kind = Written;
  bool checkDigitFailed = false;
  char foundCheckDigit = 0, expectedCheckDigit = 0;  // when checkDigitFailed
  // Whose check digit those are: "", "ISBN-10 " or "ISSN ".
  const char* checkDigitOf = "";
  bool scanFailed = false;  // with verify: the picture does not scan as its code
  std::string decoded;      // what the decoder read instead ("" = nothing)
  std::string file;         // where the picture went ("-" = standard output)
  std::string reason;
};

// Renders code ("CODE", twelve digits, or either with "+ADDON", perhaps
// after a type prefix "TYPE:"; a code of a type other than EAN-13 in the
// print-ready layout, read as ReadRetailCode reads it) and writes it to file ("-": standard output) or, when file is
// empty, to dir/PictureFileName(code) (dir empty: the current directory).
// Never throws for anything the code, the options or the file system do.
Outcome ProcessCode(const std::string& code, const std::string& file, const std::string& dir, const Options& options,
                    PictureFormat format);

}  // namespace cli
