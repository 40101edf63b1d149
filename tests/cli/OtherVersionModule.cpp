// SPDX-License-Identifier: Apache-2.0
// A reader module built for another version of the program: its table is of
// another layout, and calling into it as if it were this one's ends the
// process (a function that aborts, the others none at all). The program must
// refuse it when it loads it.
#include <cstdlib>

#include "reader/ReaderModule.h"

namespace {

// Of another layout: only its version is this program's to read.
ReaderEntryPoints OtherVersion() {
  ReaderEntryPoints table{};
  table.version = kReaderModuleVersion + 1;
  table.decodeEan13 = [](const TBitmap&) -> std::string { std::abort(); };
  return table;
}

const ReaderEntryPoints kOtherVersion = OtherVersion();

}  // namespace

extern "C" __attribute__((visibility("default"))) const ReaderEntryPoints* QuillorinReaderEntryPoints() {
  return &kOtherVersion;
}
