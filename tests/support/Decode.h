#pragma once
// The real barcode reader (zxing-cpp) that the command-line tool's --verify
// uses, for reading drawn pictures back in tests.
#include "Verify.h"

using cli::DecodeEan13;
