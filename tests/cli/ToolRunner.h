#pragma once
// Runs the real quillorin-cli in a scratch directory of its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct ToolRun {
  int status = -1;  // the exit status; -1 if the tool did not exit normally
  std::string out, err;
};

// Runs the tool with args in dir, standard input from stdinText.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                const std::string& stdinText = "");

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// The names in a directory, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir);
