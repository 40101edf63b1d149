#pragma once
// quillorin-cli as a function: parses the arguments, renders, writes the
// pictures and the messages (standard error) and returns the exit status.
#include <string>
#include <vector>

namespace cli {

enum ExitStatus {
  kExitOk = 0,          // every picture written (and scanned back, with --verify)
  kExitNoPicture = 1,   // a code gave no picture, or the run stopped on an error
  kExitUsage = 2,       // the command line cannot be run
  kExitCheckDigit = 3,  // a check digit was wrong; the picture was written
  kExitScanFailed = 4,  // with --verify, a picture did not scan back to its code
};
// When several apply, 1 wins over 4, and 4 over 3.

// The text of --help.
const char* HelpText();

// Runs the tool; args without the program name. Installs the message-box
// handler (see InstallCheckDigitRecorder) on its first call.
int RunCli(const std::vector<std::string>& args);

}  // namespace cli
