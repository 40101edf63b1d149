// SPDX-License-Identifier: Apache-2.0
// The reader module's one exported symbol: the table of its functions.
#include "reader/ReaderModule.h"

extern "C" __attribute__((visibility("default"))) const ReaderEntryPoints* QuillorinReaderEntryPoints() {
  return &ReaderTable();
}
