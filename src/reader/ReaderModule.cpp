// The reader module's one exported symbol: the table of its functions.
#include "ReaderModule.h"

#include "DecodeEan13.h"
#include "DecodeWithAddOn.h"

extern "C" __attribute__((visibility("default"))) const ReaderEntryPoints* QuillorinReaderEntryPoints() {
  static constexpr ReaderEntryPoints kEntryPoints{kReaderModuleVersion, DecodeEan13, DecodeEan13WithAddOn,
                                                  DecodeRetail};
  return &kEntryPoints;
}
