// SPDX-License-Identifier: Apache-2.0
#pragma once
// One code through the barcode routine to a picture file, with the outcome
// sorted for the command line: written (perhaps with a wrong check digit or
// not scanning back), no picture for this code, or an error that stops a run.
#include <string>
#include <string_view>

#include "cli/Messages.h"  // Printable and Quoted, for showing an outcome's code and reason
#include "cli/Options.h"

namespace cli {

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
  bool scanFailed = false;     // with verify: the picture does not scan as its code
  std::string decoded;         // what the decoder read instead ("" = nothing)
  std::string scanDifference;  // a 2D symbol: how what was read differs from what was drawn
  std::string file;            // where the picture went ("-" = standard output)
  std::string reason;
  std::string note;   // a written picture: something the user may not have meant ("" if none)
  std::string cause;  // for Fatal: the reason alone ("No space left on device"), for a batch's closing message
};

// Renders code ("CODE", twelve digits, or either with "+ADDON", perhaps
// after a type prefix "TYPE:"; a code of a type other than EAN-13 in the
// print-ready layout, read as ReadRetailCode reads it; a 2D code,
// "datamatrix:" or "qr:" or options.matrixType, as ReadMatrixCode reads it) and writes it to file ("-": standard
// output) or, when file is empty, to dir/PictureFileName(code) (dir empty: the current directory). Never throws for
// anything the code, the options or the file system do.
Outcome ProcessCode(const std::string& code, const std::string& file, const std::string& dir, const Options& options,
                    PictureFormat format);

}  // namespace cli
