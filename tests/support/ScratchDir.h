// SPDX-License-Identifier: Apache-2.0
#pragma once
// A fresh empty directory under the system's temporary directory, removed with
// everything in it at the end of the scope.
#include <filesystem>
#include <string>

class ScratchDir {
 public:
  ScratchDir();
  virtual ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
