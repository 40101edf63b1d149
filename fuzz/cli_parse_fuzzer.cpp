// SPDX-License-Identifier: Apache-2.0
// The command line and the batch lines of quillorin-cli on any bytes. The
// input is split at NUL bytes into arguments, and at newlines into batch lines.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cli/Options.h"

namespace {

// What a batch line must give: spaces, tabs and CRs dropped from its end,
// spaces and tabs from its start, then nothing if that is empty or begins
// with '#'.
void CheckBatchLine(std::string_view line) {
  std::string_view trimmed = line;
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t' || trimmed.back() == '\r'))
    trimmed.remove_suffix(1);
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
  const bool skip = trimmed.empty() || trimmed.front() == '#';
  const auto code = cli::ParseBatchLine(line);
  FUZZ_CHECK(code.has_value() != skip, "line of %zu bytes: skipped %d", line.size(), !code.has_value());
  if (code) FUZZ_CHECK(code->data() == trimmed.data() && *code == trimmed, "code is not the trimmed line");
}

void CheckColor(std::string_view text) {
  const auto colour = cli::ParseColor(text);
  if (!colour) return;
  FUZZ_CHECK((*colour & ~0xFFFFFFu) == 0, "colour %08x has a top byte", *colour);
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", *colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
  const auto again = cli::ParseColor(hex);
  FUZZ_CHECK(again && *again == *colour, "%s does not parse back to %06x", hex, *colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> args;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    args.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  try {
    const cli::Options options = cli::ParseArguments(args);
    const bool runs = options.action == cli::Action::Single || options.action == cli::Action::Batch;
    if (options.action == cli::Action::Batch) FUZZ_CHECK(!options.output, "-o accepted with --batch");
    if (runs) (void)cli::EffectiveFormat(options);
    for (const auto& a : args) CheckColor(a);
  } catch (const cli::UsageError& e) { FUZZ_CHECK(*e.what() != '\0', "usage error without a message"); }

  CheckBatchLine(input);
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    if (end > start) CheckBatchLine(input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
