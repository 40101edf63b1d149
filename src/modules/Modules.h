// SPDX-License-Identifier: Apache-2.0
#pragma once
// The reader and the vector renderer as every layer above them calls them.
// Which form answers is the program's choice, made when it links: quillorin-cli
// loads each module the first time a run needs it, from beside the program (in
// the build) or its own library folder (installed), so that a run that only
// draws pixels never pays for zxing-cpp or the vector writer; the library links both in.
#include "formats/vector/VectorModule.h"
#include "reader/ReaderModule.h"

namespace modules {

// The functions' tables. Loaded on first use, they stay loaded. Raise
// Exception when a module cannot be loaded (never for the linked form).
const ReaderEntryPoints& Reader();
const VectorEntryPoints& Vector();

}  // namespace modules
