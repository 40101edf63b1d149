#pragma once
// Writes a whole file so that readers only ever see no file, the old file or
// the complete new one: a free name is filled by an unnamed file linked in
// one step; a taken one gets a temporary file beside it, which is then
// renamed over it. A symbolic link at the name is replaced, never
// followed; an existing file that may not be written (read-only) is refused,
// as opening it for writing would be, and so is anything at the name that is
// neither a file nor a link (a directory, a device, a pipe). On failure the temporary file is removed
// and the target is left as it was.
//
// Raises EFCreateError "Cannot create file <name>" when the file cannot be
// created or replaced, EWriteError "Stream write error" when a write falls short.
#include <cstdint>
#include <span>
#include <string>

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);
