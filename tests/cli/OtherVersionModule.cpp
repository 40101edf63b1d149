// SPDX-License-Identifier: Apache-2.0
// A reader module built for another version of the program: its table is of
// another layout, and calling into it as if it were this one's ends the
// process. The program must refuse it when it loads it.
#include <cstdlib>

#include "reader/ReaderModule.h"

namespace {

std::string NotThisLayout(const TBitmap&) { std::abort(); }
DecodedRetail NotThisLayoutEither(const TBitmap&) { std::abort(); }

const ReaderEntryPoints kOtherVersion = {kReaderModuleVersion + 1, NotThisLayout, NotThisLayout, NotThisLayoutEither};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ReaderEntryPoints* QuillorinReaderEntryPoints() {
  return &kOtherVersion;
}
