// SPDX-License-Identifier: Apache-2.0
// The reader's table of functions, for the module and for a program that links the reader.
#include "reader/ReaderModule.h"

#include "reader/DecodeEan13.h"
#include "reader/DecodeWithAddOn.h"

const ReaderEntryPoints& ReaderTable() {
  static constexpr ReaderEntryPoints kEntryPoints{kReaderModuleVersion, DecodeEan13, DecodeEan13WithAddOn, DecodeRetail,
                                                  DecodeSymbols};
  return kEntryPoints;
}
