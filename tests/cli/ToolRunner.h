// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs the real quillorin-cli in a scratch directory of its own.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"

struct ToolRun {
  int status = -1;  // the exit status; -1 if the tool did not exit normally
  std::string out, err;
};

// Runs the tool with args in dir, standard input from stdinText.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                const std::string& stdinText = "");

// The same for a copy of the tool's executable elsewhere.
ToolRun RunToolCopy(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& dir, const std::string& stdinText = "");

// The same, killed when it has not ended within limit (status -1 then):
// for a fault that may make it hang.
ToolRun RunToolCopyAtMost(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, std::chrono::seconds limit);

// The tool with standard input a pipe: first is written, then after pause
// the rest, and the pipe is closed.
ToolRun RunToolWithPausedInput(const std::vector<std::string>& args, const std::filesystem::path& dir,
                               const std::string& first, std::chrono::milliseconds pause, const std::string& rest);

// Runs the tool with args in dir, its standard output a terminal (a
// pseudo-terminal); out holds what reached the terminal.
ToolRun RunToolOnTerminal(const std::vector<std::string>& args, const std::filesystem::path& dir);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// The names in a directory, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir);
