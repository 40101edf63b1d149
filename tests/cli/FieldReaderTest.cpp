// SPDX-License-Identifier: Apache-2.0
// One field of each record of CSV and TSV files as spreadsheets export them:
// the delimiter found, RFC 4180 quotes, a header, byte-order marks, CRLFs,
// in any chunking of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/FieldReader.h"

namespace {

using cli::FieldReader;

// Each record as one line: "L<line> <field>", "L<line> no field (<fields>)",
// "L<line> long <length>", with " unclosed" when a quote is left open.
std::vector<std::string> ReadAll(FieldReader& reader) {
  std::vector<std::string> records;
  FieldReader::Record r;
  while (reader.Next(r)) {
    std::string s = "L" + std::to_string(r.line) + " ";
    if (!r.HasField())
      s += "no field (" + std::to_string(r.fields) + ")";
    else if (r.Overlong())
      s += "long " + std::to_string(r.fieldLength);
    else
      s += std::string(r.field);
    if (r.unclosedQuote) s += " unclosed";
    records.push_back(s);
  }
  return records;
}

// The input given in reads of chunk bytes.
cli::LineReader::Source ChunksOf(const std::string& input, std::size_t chunk) {
  auto offset = std::make_shared<std::size_t>(0);
  return [input, chunk, offset](char* buf, std::size_t room) {
    const std::size_t n = std::min({chunk, room, input.size() - *offset});
    std::memcpy(buf, input.data() + *offset, n);
    *offset += n;
    return n;
  };
}

struct Case {
  const char* what;
  std::string input;
  std::size_t number;  // the field by its number, or
  const char* name;    // by its name in the header
  char delimiter;
  std::vector<std::string> records;
};

const std::string k5000(5000, '7');

// clang-format off
const Case kCases[] = {
    {"a header, quotes", "sku,ean\n1,4006380000018\n2,\"4370148114997\"\n", 0, "EAN", ',',
     {"L2 4006380000018", "L3 4370148114997"}},
    {"semicolons and decimal commas", "GTIN;Name;Preis\n4006380000018;Milch 1,5%;0,99\n", 1, nullptr, ';',
     {"L1 GTIN", "L2 4006380000018"}},
    {"tabs, blanks at the ends", "a\tb\n x \t 4006380000018 \t\n", 2, nullptr, '\t', {"L1 b", "L2 4006380000018"}},
    {"byte-order mark and CRLF", "\xEF\xBB\xBFgtin,name\r\n4006380000018,Milch\r\n", 0, "gtin", ',',
     {"L2 4006380000018"}},
    {"delimiters, quotes and lines in quotes",
     "name,ean\n\"Milk, 1\"\"\",4006380000018\n\"two\nlines\",4370148114997\nlast,5901234123457", 0, "ean", ',',
     {"L2 4006380000018", "L3 4370148114997", "L5 5901234123457"}},
    {"the chosen field may hold them", "\"a\"\"b, c\nd\",2\n", 1, nullptr, ',', {"L1 a\"b, c\nd"}},
    {"blank and comment lines", "# codes\n\n,,\n \"\" , \n4006380000018\n", 1, nullptr, ',', {"L5 4006380000018"}},
    {"a comment before the header", "#x,gtin\nsku,GTIN\n1,4006380000018", 0, "gtin", ',', {"L3 4006380000018"}},
    {"a field that is not there", "a,b\nc\n", 2, nullptr, ',', {"L1 b", "L2 no field (1)"}},
    {"a quote never closed", "x,\"4006\nmore", 2, nullptr, ',', {"L1 4006\nmore unclosed"}},
    {"a field too long to keep", "1," + k5000 + "\n2,3\n", 2, nullptr, ',', {"L1 long 5000", "L2 3"}},
    {"no delimiter at all", "4006380000018\n4370148114997\n", 1, nullptr, ',', {"L1 4006380000018", "L2 4370148114997"}},
    {"nothing", "", 1, nullptr, ',', {}},
    {"quotes where RFC 4180 has none", "ab\"c,1\n\"ab\"c,2\n  \"x\" ,3\n", 1, nullptr, ',', {"L1 ab\"c", "L2 abc", "L3 x"}},
    {"a tie goes to ';'", "a;b,c\n", 2, nullptr, ';', {"L1 b,c"}},
    {"the delimiter from the first line with content", "\n# a;b;c\nx\ty\n", 2, nullptr, '\t', {"L3 y"}},
};
// clang-format on

}  // namespace

TEST(FieldReader, ReadsTheFieldOfEveryRecordInAnyChunking) {
  for (const Case& c : kCases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.what) + ", reads of " + std::to_string(chunk));
      FieldReader reader = c.name ? FieldReader(ChunksOf(c.input, chunk), std::string(c.name))
                                  : FieldReader(ChunksOf(c.input, chunk), c.number);
      EXPECT_EQ(ReadAll(reader), c.records);
      EXPECT_EQ(reader.Delimiter(), c.delimiter);
      EXPECT_EQ(reader.BytesConsumed(), c.input.size());
    }
  }
}

TEST(FieldReader, AHeaderWithoutTheNameIsAnError) {
  FieldReader reader(ChunksOf("# list\nsku;name\n1;2\n", 5), std::string("gtin"));
  FieldReader::Record r;
  try {
    reader.Next(r);
    ADD_FAILURE() << "no error";
  } catch (const cli::ColumnError& e) {
    EXPECT_EQ(e.Message(), "no column is named 'gtin' in line 2 (its columns: 'sku', 'name')");
  }
}

// However long the fields, only the first kKeep bytes of the chosen one are kept.
TEST(FieldReader, KeepsOnlyTheStartOfALongField) {
  const std::string huge(3 * FieldReader::kKeep, 'x');
  FieldReader reader(ChunksOf(huge + ",\"" + huge + "\"\n", 1000), 2);
  FieldReader::Record r;
  ASSERT_TRUE(reader.Next(r));
  EXPECT_EQ(r.field, huge.substr(0, FieldReader::kKeep));
  EXPECT_EQ(r.fieldLength, huge.size());
  EXPECT_FALSE(reader.Next(r));
}
