#pragma once
// Writes a picture file so that readers only ever see no file, the old file
// or the complete new one. A name that is free is filled in one step: the
// bytes go to an unnamed file in the target's directory (O_TMPFILE), which is
// then linked under the name; a failure leaves nothing behind, and nothing is
// created or renamed in the directory but the file itself, which is what
// makes a batch into a fresh directory cheap. Anything else (a name that is
// taken, by a file, a link or a directory; a file system without unnamed
// files) goes through WriteFileReplacing, with its promises and its errors.
//
// Raises EFCreateError "Cannot create file <name>" or EWriteError "Stream
// write error", as WriteFileReplacing does.
#include <cstdint>
#include <span>
#include <string>

namespace cli {

void WritePictureFile(const std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace cli
