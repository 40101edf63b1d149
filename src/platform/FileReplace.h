// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes a whole file at the name a user gave, as the shell's redirection and
// cp would, but so that readers of a file only ever see no file, the old file
// or the complete new one.
//
// What is at the name decides how:
// - nothing: an unnamed file in the directory, linked under the name in one step;
// - a regular file: a new file in its directory, linked under a temporary
//   name and renamed over it. It keeps the old file's permission bits without
//   set-user-ID, set-group-ID and sticky, and its owner and group where the
//   process may set them. A file without write permission is refused, root or not;
// - a symbolic link: followed (also a chain of them) and what it leads to is
//   written as above; the link stays a link, a dangling one gets its target
//   created. A link in a sticky, world-writable directory (such as /tmp) that
//   belongs neither to the user nor to the directory's owner is refused, as
//   the kernel's protected_symlinks rule refuses it;
// - a character device, a FIFO or a socket, or an open descriptor named as
//   /dev/fd/N, /proc/self/fd/N (so /dev/stdout too): written straight into.
//   Nothing that is not a regular file is ever renamed over or removed;
// - a directory: refused.
// On failure no temporary name is left and the target is as it was.
//
// Raises EFCreateError "Cannot create file <name>" when the file cannot be
// created or replaced, EWriteError "Stream write error" when a write falls
// short. Both carry the system's reason (Exception::SystemError, Reason).
#include <cstdint>
#include <functional>
#include <span>
#include <string>

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);

// The same for contents too large to hold: content hands the bytes over piece
// by piece, in order, to the function it is given. It may be called more than
// once (where the name was taken meanwhile and the file is made anew) and
// hands over the same bytes each time; an exception it raises leaves the
// target as it was.
using FileContent = std::function<void(const std::function<void(std::span<const std::uint8_t>)>& write)>;
void WriteFileReplacing(const std::string& name, const FileContent& content);
