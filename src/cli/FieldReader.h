// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads one field of every record of a CSV or TSV file, as RFC 4180 quotes
// them, with a fixed amount of memory whatever the file holds: a field of a
// gigabyte, a quote never closed or a file without any newline costs no more
// than a short line. Only the chosen field is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/LineReader.h"
#include "platform/SysUtils.h"

namespace cli {

// The header names no column of the name asked for; the message says which there are.
class ColumnError : public Exception {
  using Exception::Exception;
};

class FieldReader {
 public:
  // Fields longer than this keep only their first kKeep bytes.
  static constexpr std::size_t kKeep = LineReader::kKeep;

  struct Record {
    std::uint64_t line = 0;  // the line the record begins on, from 1
    // The chosen field without its quotes and without the spaces, tabs and
    // CRs at its ends: its first kKeep bytes.
    std::string_view field;
    std::size_t fieldLength = 0;  // the whole length of that field
    std::size_t column = 0;       // the chosen field's number, from 1
    std::size_t fields = 0;       // how many fields the record has
    bool unclosedQuote = false;   // the input ended inside a quoted field
    bool HasField() const { return column <= fields; }
    bool Overlong() const { return fieldLength > kKeep; }
  };

  // Field number column (from 1) of every record.
  FieldReader(LineReader::Source source, std::size_t column);
  // The field that the first record, the header, names columnName (in any
  // case, the ends trimmed), of every record after it.
  FieldReader(LineReader::Source source, std::string columnName);

  // The next record; false at the end of the input. Records that are blank
  // (no field holds anything) or whose first character is '#' are skipped.
  // Raises Exception with the system's reason when reading fails, and
  // ColumnError when the header has no column of the name.
  bool Next(Record& record);

  // The delimiter found in the first record: a tab, ';' or ',' (the most of
  // them outside quotes; on a tie in that order), ',' where there is none.
  // Known once Next has been called.
  char Delimiter() const { return delimiter_; }

  // Bytes of the records returned so far (and of those skipped), for a progress display.
  std::uint64_t BytesConsumed() const { return consumed_; }
  // The newlines among them: the lines read through.
  std::uint64_t LinesRead() const { return line_ - 1; }

 private:
  enum class Read { End, Skipped, Record };
  bool RawByte(char& c);
  bool NextByte(char& c);
  void Sniff();
  Read ReadRecord(Record& record, bool header, std::size_t& headerMatch);

  LineReader::Source source_;
  std::string buffer_;  // the last chunk read
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  std::string sniffed_;  // the start of the input, read to find the delimiter, still to be parsed
  std::size_t sniffedBegin_ = 0;
  bool sniffDone_ = false;
  char delimiter_ = ',';
  std::uint64_t consumed_ = 0;
  std::uint64_t line_ = 1;

  std::size_t column_ = 0;  // 0: still to be found in the header
  std::string columnName_;
  std::string headerNames_;  // for the message when the name is not there
  std::string field_;        // the chosen field of the record being read
  std::string other_;        // any other field of the header, to compare with the name
};

}  // namespace cli
