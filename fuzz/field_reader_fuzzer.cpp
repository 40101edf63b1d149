// SPDX-License-Identifier: Apache-2.0
// The batch field reader on any bytes, read in any chunking: the records must be those read in one piece, within
// the reader's bounds; and on a file written with RFC 4180 quoting, every chosen field as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cli/FieldReader.h"
#include "platform/SysUtils.h"

namespace {

using cli::FieldReader;

struct Seen {
  std::uint64_t line;
  std::string field;
  std::size_t fieldLength, fields;
  bool unclosed;
  bool operator==(const Seen&) const = default;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Every record, or the column error; each checked against the bounds.
std::vector<Seen> ReadAll(FieldReader& reader, std::string_view input, bool& columnError) {
  const auto newlines = static_cast<std::uint64_t>(std::count(input.begin(), input.end(), '\n'));
  std::vector<Seen> seen;
  FieldReader::Record r;
  columnError = false;
  try {
    while (reader.Next(r)) {
      FUZZ_CHECK(r.field.size() <= FieldReader::kKeep, "%zu bytes kept", r.field.size());
      FUZZ_CHECK(r.field.size() == std::min(r.fieldLength, FieldReader::kKeep), "kept %zu of %zu", r.field.size(),
                 r.fieldLength);
      if (!r.field.empty())
        FUZZ_CHECK(!IsBlank(r.field.front()) && (r.Overlong() || !IsBlank(r.field.back())), "a blank at an end");
      FUZZ_CHECK(r.line >= 1 && r.line <= newlines + 1, "line %llu", static_cast<unsigned long long>(r.line));
      FUZZ_CHECK(seen.empty() || r.line > seen.back().line, "lines out of order");
      FUZZ_CHECK(r.HasField() || r.field.empty(), "a field that is not there holds bytes");
      seen.push_back({r.line, std::string(r.field), r.fieldLength, r.fields, r.unclosedQuote});
    }
    FUZZ_CHECK(reader.BytesConsumed() == input.size(), "%llu bytes consumed of %zu",
               static_cast<unsigned long long>(reader.BytesConsumed()), input.size());
  } catch (const cli::ColumnError&) { columnError = true; }
  return seen;
}

// A source giving input in reads whose sizes come from seed (0: each read
// as large as it may be); failing after failAfter reads when fails.
cli::LineReader::Source Chunked(std::string_view input, std::uint32_t seed, bool fails, std::size_t failAfter) {
  struct State {
    std::size_t offset = 0, reads = 0;
    std::uint32_t x;
  };
  auto state = std::make_shared<State>();
  state->x = seed | 1;
  return [=](char* buf, std::size_t room) -> std::size_t {
    if (fails && state->reads == failAfter) throw Exception("Input/output error");
    ++state->reads;
    std::uint32_t& x = state->x;
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;  // xorshift
    const std::size_t want = seed == 0 || (x & 7) == 0 ? room : 1 + x % (x & 8 ? 3 : 9000);
    const std::size_t n = std::min({want, room, input.size() - state->offset});
    std::memcpy(buf, input.data() + state->offset, n);
    state->offset += n;
    return n;
  };
}

FieldReader MakeReader(cli::LineReader::Source source, std::size_t column, const std::string& name) {
  return name.empty() ? FieldReader(std::move(source), column) : FieldReader(std::move(source), name);
}

// Fields written as RFC 4180 writes them, each in quotes, read back.
void RoundTrip(FuzzedDataProvider& provider) {
  const char delimiters[] = {',', ';', '\t'};
  const char delimiter = delimiters[provider.ConsumeIntegralInRange<int>(0, 2)];
  const std::size_t columns = provider.ConsumeIntegralInRange<std::size_t>(2, 6);
  const std::size_t column = provider.ConsumeIntegralInRange<std::size_t>(1, columns);
  std::string file;
  std::vector<std::pair<std::uint64_t, std::string>> expected;  // line and field, of records not skipped
  std::uint64_t line = 1;
  while (provider.remaining_bytes() > 0 && expected.size() < 64) {
    std::string chosen;
    bool content = false;
    const std::uint64_t start = line;
    for (std::size_t i = 1; i <= columns; ++i) {
      const std::string value = provider.ConsumeRandomLengthString(40);
      std::string quoted = "\"";
      for (char c : value) {
        quoted += c;
        if (c == '"') quoted += '"';
        if (c == '\n') ++line;
      }
      file += quoted + "\"" + (i < columns ? std::string(1, delimiter) : "\r\n");
      std::size_t b = 0, e = value.size();
      while (b < e && IsBlank(value[b])) ++b;
      while (e > b && IsBlank(value[e - 1])) --e;
      content = content || e > b;
      if (i == column) chosen = value.substr(b, e - b);
    }
    ++line;
    if (content) expected.emplace_back(start, chosen);
  }
  FieldReader reader(Chunked(file, 7, false, 0), column);
  bool columnError = false;
  const std::vector<Seen> seen = ReadAll(reader, file, columnError);
  FUZZ_CHECK(file.empty() || reader.Delimiter() == delimiter, "delimiter %d, not %d", reader.Delimiter(), delimiter);
  FUZZ_CHECK(seen.size() == expected.size(), "%zu records read, %zu written", seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    FUZZ_CHECK(seen[i].line == expected[i].first, "record %zu on line %llu, not %llu", i + 1,
               static_cast<unsigned long long>(seen[i].line), static_cast<unsigned long long>(expected[i].first));
    FUZZ_CHECK(seen[i].field == expected[i].second, "record %zu: another field", i + 1);
    FUZZ_CHECK(seen[i].fields == columns && !seen[i].unclosed, "record %zu: %zu fields", i + 1, seen[i].fields);
  }
}

}  // namespace

// The input's end decides the mode (any bytes, or fields written out), the
// column, the chunking and whether the source fails; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  if (provider.ConsumeBool()) {
    RoundTrip(provider);
    return 0;
  }
  const std::size_t column = provider.ConsumeIntegralInRange<std::size_t>(0, 8);
  const std::uint32_t chunkSeed = provider.ConsumeIntegral<std::uint32_t>();
  const bool fails = provider.ConsumeBool();
  const std::size_t failAfter = provider.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::string name = column == 0 ? provider.ConsumeRandomLengthString(16) : "";
  const std::string input = provider.ConsumeRemainingBytesAsString();
  if (column == 0 && name.empty()) return 0;

  FieldReader whole = MakeReader(Chunked(input, 0, false, 0), column, name);  // 0: every read fills the buffer
  bool wholeError = false;
  const std::vector<Seen> expected = ReadAll(whole, input, wholeError);

  FieldReader chunked = MakeReader(Chunked(input, chunkSeed, fails, failAfter), column, name);
  std::vector<Seen> seen;
  bool columnError = false;
  try {
    seen = ReadAll(chunked, input, columnError);
  } catch (const Exception&) {
    FUZZ_CHECK(fails, "an error the source did not raise");
    return 0;
  }
  FUZZ_CHECK(columnError == wholeError, "a column error in one chunking only");
  FUZZ_CHECK(chunked.Delimiter() == whole.Delimiter(), "delimiter %d in pieces, %d whole", chunked.Delimiter(),
             whole.Delimiter());
  FUZZ_CHECK(seen == expected, "%zu records in pieces, %zu whole, or other ones", seen.size(), expected.size());
  return 0;
}
