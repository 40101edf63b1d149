// SPDX-License-Identifier: Apache-2.0
// quillorin-cli-docs: writes quillorin-cli's manual page and shell completion, made from its option table.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Completions.h"
#include "cli/ManualPage.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

namespace {

constexpr const char* kUsage =
    "usage: quillorin-cli-docs man TEMPLATE OUTPUT [NAME=VALUE]...\n"
    "       quillorin-cli-docs bash|zsh|fish OUTPUT\n";

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw std::runtime_error("cannot read " + name);
  return text.str();
}

// The file appears whole or not at all, so that a failed build leaves no half page behind.
void Write(const std::string& name, const std::string& text) {
  WriteFileReplacing(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    if (args.size() >= 3 && args[0] == "man") {
      std::map<std::string, std::string> values;
      for (auto value = args.begin() + 3; value != args.end(); ++value) {
        const std::size_t equals = value->find('=');
        if (equals == std::string::npos) throw std::runtime_error("not NAME=VALUE: " + *value);
        values[value->substr(0, equals)] = value->substr(equals + 1);
      }
      Write(args[2], cli::ManualPage(ReadFile(args[1]), values));
    } else if (args.size() == 2 && args[0] == "bash") {
      Write(args[1], cli::BashCompletion());
    } else if (args.size() == 2 && args[0] == "zsh") {
      Write(args[1], cli::ZshCompletion());
    } else if (args.size() == 2 && args[0] == "fish") {
      Write(args[1], cli::FishCompletion());
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } catch (const Exception& e) {
    const std::string reason = e.Reason();
    std::fprintf(stderr, "quillorin-cli-docs: %s%s%s\n", e.what(), reason.empty() ? "" : ": ", reason.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillorin-cli-docs: %s\n", e.what());
    return 1;
  }
  return 0;
}
