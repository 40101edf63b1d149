// SPDX-License-Identifier: Apache-2.0
// Two small pieces of file handling shared by the file writer and the command line.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// Writes all of bytes to fd, going on after short writes and interrupted
// calls. False when a write fails or writes nothing (a full disk, a closed
// pipe); how much was written then is unknown, and errno says why (EIO for a
// write that took nothing).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// The directory a file of that name is made in: "." for a bare name, "/" for
// a name right under the root, else everything before the last '/'.
std::string DirectoryOf(const std::string& name);
