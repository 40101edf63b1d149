// SPDX-License-Identifier: Apache-2.0
// Whether a file can be a module at all, checked before the dynamic loader maps it.
#pragma once
#include <string>

namespace modules {

// "" when the file at path may be handed to the dynamic loader, else why not,
// naming path: it must be a regular file (the loader waits for ever on a FIFO)
// and hold every part its own ELF headers say it has (the loader maps a file
// cut short past its end, and touching that ends the process with SIGBUS).
// A file that cannot be opened, or is no ELF file of this machine, is left
// to the loader, whose reason says so.
std::string ModuleFileProblem(const std::string& path);

}  // namespace modules
