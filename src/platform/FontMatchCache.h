// SPDX-License-Identifier: Apache-2.0
#pragma once
// fontconfig's answers kept from one process to the next, with every file they depend on.
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FontLookup.h"

struct _FcConfig;

// What a file or folder was when the answers were found: its identity, size
// and times, or that it was not there.
struct PathStamp {
  std::string path;
  bool present = false;
  unsigned long long device = 0, inode = 0, size = 0, mode = 0;
  long long mtimeNs = 0, ctimeNs = 0;
  bool operator==(const PathStamp&) const = default;
};

PathStamp StampOf(const std::string& path);

// The answers of one environment (user, program, locale, the variables
// fontconfig reads) for the configuration they came from. The file lives in
// the user's cache folder beside fontconfig's own caches, one per
// environment. An answer is given only while every configuration file,
// included name (present or not), font folder and chosen face is exactly as
// it was; a file that is malformed, not the user's, or writable by others is
// never read.
class FontMatchCache {
 public:
  // The cache file for this process's environment, read; an empty cache
  // (which answers nothing) when there is none or it cannot be trusted.
  static FontMatchCache Load();

  // The family's answer (which may be "no face") if the cache holds one that still stands.
  std::optional<std::optional<FontFile>> Find(const std::string& family);

  // Adds the answer found through fontconfig's full configuration (full:
  // the one loaded, which names the files it read) and writes the cache
  // file. Nothing is written where a file is too new to tell a later change
  // from the one already read (changed since lookupStart), or where the
  // configuration names files in a way this cannot follow.
  void Remember(const std::string& family, const std::optional<FontFile>& answer, _FcConfig* full,
                const timespec& lookupStart);

  // Where this environment's cache lives ("" where there is no cache folder).
  const std::string& File() const { return file_; }

 private:
  bool StillStands();

  std::string file_, environment_;
  std::vector<PathStamp> stamps_;
  std::map<std::string, std::optional<FontFile>> answers_;
  enum class Checked { No, Stands, Fails } checked_ = Checked::No;
};
