// SPDX-License-Identifier: Apache-2.0
// --help and --version of the window program, before Qt looks for a display.
#include "main/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp = R"(Usage: Quillorin [OPTION]... [QT-OPTION]...
Opens the window that draws EAN-13 barcodes: type the 13 digits and the
barcode is drawn at once, put on the clipboard, and can be saved or printed.
For picture files, batches and other barcodes, see quillorin-cli --help.

  -h, --help     show this help and exit
  -V, --version  show the version and exit

The options of every Qt program are taken too, for example -platform NAME
(xcb, wayland or offscreen) and -style STYLE.
)";

int Flushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1; }

}  // namespace

std::optional<int> AnswerInfoOptions(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::fputs(kHelp, stdout);
      return Flushed();
    }
    if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
      std::printf("Quillorin %s\n", QUILLORIN_VERSION);
      return Flushed();
    }
  }
  return std::nullopt;
}
