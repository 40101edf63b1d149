// SPDX-License-Identifier: Apache-2.0
// The reader and the vector renderer linked into the program: their tables as they are.
#include "modules/Modules.h"

namespace modules {

const ReaderEntryPoints& Reader() { return ReaderTable(); }
const VectorEntryPoints& Vector() { return VectorTable(); }

}  // namespace modules
