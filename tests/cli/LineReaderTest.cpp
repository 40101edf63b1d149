// SPDX-License-Identifier: Apache-2.0
// Batch input read with flat memory: long lines, lines across the read
// buffer, no newline at the end, any bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ToolRunner.h"
#include "cli/LineReader.h"
#include "cli/ProcessCode.h"

namespace {

using cli::LineReader;

struct Read {
  std::string text;
  std::size_t trimmedLength;
  bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& input) {
  ScratchDir dir;
  WriteFile(dir / "in", input);
  const int fd = ::open((dir / "in").c_str(), O_RDONLY);
  LineReader reader(fd);
  std::vector<Read> lines;
  LineReader::Line line;
  while (reader.Next(line)) lines.push_back({std::string(line.text), line.trimmedLength});
  ::close(fd);
  return lines;
}

TEST(LineReader, SplitsKeepsAndMeasures) {
  using namespace std::string_literals;
  const std::size_t keep = LineReader::kKeep;
  const std::string code = "4370148114997";
  const std::string big(70000, 'x');  // longer than the read buffer
  const struct {
    std::string name, input;
    std::vector<Read> lines;
  } cases[] = {
      {"empty input", "", {}},
      {"one newline", "\n", {{"", 0}}},
      {"no newline at the end", "a\nb", {{"a", 1}, {"b", 1}}},
      {"blanks and CR", "a \r\n \r\n", {{"a \r", 1}, {" \r", 0}}},
      {"NUL and high bytes", "\0\xFF\n"s, {{"\0\xFF"s, 2}}},
      {"a code after blanks beyond the kept part",
       code + std::string(keep * 3, ' ') + "\n" + code,
       {{code + std::string(keep - code.size(), ' '), code.size()}, {code, code.size()}}},
      {"a line longer than the read buffer",
       big + " \n" + code + "\n",
       {{big.substr(0, keep), big.size()}, {code, code.size()}}},
      {"a text character far beyond the kept part",
       code + std::string(100000, ' ') + "y",
       {{code + std::string(keep - code.size(), ' '), code.size() + 100000 + 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Read> got = ReadAll(c.input);
    ASSERT_EQ(got.size(), c.lines.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(Printable(got[i].text), Printable(c.lines[i].text)) << "line " << i + 1;
      EXPECT_EQ(got[i].trimmedLength, c.lines[i].trimmedLength) << "line " << i + 1;
    }
  }
}

}  // namespace
