// SPDX-License-Identifier: Apache-2.0
// The exit status of quillorin-cli, and which one wins when several apply.
#pragma once

namespace cli {

enum ExitStatus {
  kExitOk = 0,            // every picture written (and scanned back, with --verify)
  kExitNoPicture = 1,     // a code gave no picture, or the run stopped on an error
  kExitUsage = 2,         // the command line cannot be run
  kExitCheckDigit = 3,    // a check digit was wrong; the picture was written
  kExitScanFailed = 4,    // with --verify, a picture did not scan back to its code
  kExitReportFailed = 5,  // with --report, a symbol fails
};

// When several apply, 1 wins over 4, and 4 over 3.
inline ExitStatus ExitStatusFor(bool noPicture, bool scanFailed, bool checkDigitFailed) {
  if (noPicture) return kExitNoPicture;
  if (scanFailed) return kExitScanFailed;
  if (checkDigitFailed) return kExitCheckDigit;
  return kExitOk;
}

}  // namespace cli
