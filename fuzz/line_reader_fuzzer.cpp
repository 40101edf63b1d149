// SPDX-License-Identifier: Apache-2.0
// The batch line reader on any bytes, read in any chunking: the lines must be those of the whole input.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cli/LineReader.h"
#include "platform/SysUtils.h"

namespace {

struct Expected {
  std::string_view kept;  // the line's first kKeep bytes
  std::size_t trimmedLength;
  std::uint64_t consumedAfter;
};

// The lines of the whole input, worked out on the whole input at once.
std::vector<Expected> LinesOf(std::string_view input) {
  std::vector<Expected> lines;
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\n', start);
    const bool newline = end != std::string_view::npos;
    if (!newline) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    std::size_t trimmed = line.size();
    while (trimmed > 0 && (line[trimmed - 1] == ' ' || line[trimmed - 1] == '\r')) --trimmed;
    start = end + (newline ? 1 : 0);
    lines.push_back({line.substr(0, cli::LineReader::kKeep), trimmed, start});
  }
  return lines;
}

}  // namespace

// The input's end decides the chunking (a size for each read, small ones
// likely) and whether the source fails after some reads; the rest is the
// batch file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::uint32_t chunkSeed = provider.ConsumeIntegral<std::uint32_t>();
  const bool fails = provider.ConsumeBool();
  const std::size_t failAfter = provider.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::string input = provider.ConsumeRemainingBytesAsString();

  std::size_t offset = 0, reads = 0;
  std::uint32_t state = chunkSeed | 1;
  cli::LineReader reader([&](char* buf, std::size_t room) -> std::size_t {
    if (fails && reads == failAfter) throw Exception("Input/output error");
    ++reads;
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;  // xorshift
    // Mostly short reads, now and then one that fills the buffer.
    const std::size_t want = (state & 7) == 0 ? room : 1 + state % (state & 8 ? 3 : 9000);
    const std::size_t n = std::min({want, room, input.size() - offset});
    std::memcpy(buf, input.data() + offset, n);
    offset += n;
    return n;
  });

  const std::vector<Expected> expected = LinesOf(input);
  cli::LineReader::Line line;
  std::size_t index = 0;
  try {
    while (reader.Next(line)) {
      FUZZ_CHECK(index < expected.size(), "line %zu of %zu", index + 1, expected.size());
      const Expected& e = expected[index];
      FUZZ_CHECK(line.text == e.kept, "line %zu: %zu bytes kept, %zu expected", index + 1, line.text.size(),
                 e.kept.size());
      FUZZ_CHECK(line.trimmedLength == e.trimmedLength, "line %zu: trimmed length %zu, not %zu", index + 1,
                 line.trimmedLength, e.trimmedLength);
      FUZZ_CHECK(line.Overlong() == (e.trimmedLength > cli::LineReader::kKeep), "line %zu: overlong wrong", index + 1);
      FUZZ_CHECK(reader.BytesConsumed() == e.consumedAfter, "line %zu: %llu bytes consumed, not %llu", index + 1,
                 static_cast<unsigned long long>(reader.BytesConsumed()),
                 static_cast<unsigned long long>(e.consumedAfter));
      ++index;
    }
    FUZZ_CHECK(index == expected.size(), "%zu lines read, %zu in the input", index, expected.size());
    FUZZ_CHECK(!reader.Next(line), "a line after the end");
  } catch (const Exception&) {
    FUZZ_CHECK(fails, "an error the source did not raise");
    FUZZ_CHECK(index <= expected.size(), "more lines than the input has before the error");
  }
  return 0;
}
