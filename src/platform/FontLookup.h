// SPDX-License-Identifier: Apache-2.0
#pragma once
// A font family name resolved to a face file by fontconfig, quickly when it can.
#include <optional>
#include <string>

struct FontFile {
  std::string path;
  int index = 0;       // the face within the file
  std::string family;  // the face's own family name (first given)
  bool operator==(const FontFile&) const = default;
};

// The face fontconfig's full configuration picks for the family (scalable
// preferred), or nothing. Reading the full configuration costs several
// milliseconds, most of a one-code process, so a small configuration holding
// only the system's font folders and the rules that can rename a family
// answers first; its answer stands only when it is the family asked for or
// one that those rules name in its place. Safe to call from several threads.
std::optional<FontFile> FindFontFile(const std::string& family);
