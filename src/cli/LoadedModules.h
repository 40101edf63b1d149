#pragma once
// The reader and the vector renderer, each a module that quillorin-cli loads
// the first time a run needs it, found beside the program (in the build) or
// in its own library folder (installed): a run that only draws pixels never
// pays for zxing-cpp or cairo.
#include <string>

#include "ReaderModule.h"
#include "VectorModule.h"

namespace cli {

struct Options;

// Loads what the run the options ask for may need, before it writes
// anything: "" when all is there, else the message saying what cannot be
// loaded and why.
std::string LoadModulesFor(const Options& options);

// The modules' functions; the module is loaded on first use and stays
// loaded. Raise Exception when it cannot be loaded.
const ReaderEntryPoints& Reader();
const VectorEntryPoints& Vector();

}  // namespace cli
