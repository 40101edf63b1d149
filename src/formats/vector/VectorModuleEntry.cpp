// SPDX-License-Identifier: Apache-2.0
// The vector module's one exported symbol: the table of its functions.
#include "formats/vector/VectorModule.h"

extern "C" __attribute__((visibility("default"))) const VectorEntryPoints* QuillorinVectorEntryPoints() {
  return &VectorTable();
}
