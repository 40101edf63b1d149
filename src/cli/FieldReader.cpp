// SPDX-License-Identifier: Apache-2.0
// FieldReader: RFC 4180 records read byte by byte, their delimiter found first, one field kept.
#include "cli/FieldReader.h"

#include <algorithm>

#include "platform/ShownText.h"

namespace cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kShownNames = 200;  // of the header's names in a message

}  // namespace

FieldReader::FieldReader(LineReader::Source source, std::size_t column)
    : source_(std::move(source)), buffer_(64 * 1024, '\0'), column_(column) {
  field_.reserve(kKeep);
}

FieldReader::FieldReader(LineReader::Source source, std::string columnName)
    : source_(std::move(source)), buffer_(64 * 1024, '\0'), columnName_(std::move(columnName)) {
  field_.reserve(kKeep);
  other_.reserve(kKeep);
}

bool FieldReader::RawByte(char& c) {
  if (begin_ == end_) {
    if (eof_) return false;
    const std::size_t n = source_(buffer_.data(), buffer_.size());
    if (n == 0) {
      eof_ = true;
      return false;
    }
    begin_ = 0;
    end_ = std::min(n, buffer_.size());
  }
  c = buffer_[begin_++];
  return true;
}

bool FieldReader::NextByte(char& c) {
  if (sniffedBegin_ < sniffed_.size()) {
    c = sniffed_[sniffedBegin_++];
  } else {
    sniffed_.clear();
    sniffedBegin_ = 0;
    if (!RawByte(c)) return false;
  }
  ++consumed_;
  return true;
}

// Reads ahead, at most kKeep bytes, to the end of the first line that holds
// more than blanks and delimiters and is no comment, counting the candidate
// delimiters on it outside quotes. A byte-order mark at the start is dropped.
void FieldReader::Sniff() {
  sniffDone_ = true;
  char c;
  while (sniffed_.size() < kByteOrderMark.size() && RawByte(c)) sniffed_ += c;
  if (sniffed_ == kByteOrderMark) {
    sniffed_.clear();
    consumed_ += kByteOrderMark.size();
  }
  constexpr char kCandidates[] = {'\t', ';', ','};
  std::size_t counts[3] = {0, 0, 0};
  bool quoted = false, content = false, comment = false;
  const auto look = [&](char b) {  // true at the end of the line sought
    if (quoted) {
      quoted = b != '"';
      return false;
    }
    if (b == '\n') {
      if (content && !comment) return true;
      content = comment = false;
      std::fill(std::begin(counts), std::end(counts), 0);
      return false;
    }
    for (std::size_t i = 0; i < 3; ++i)
      if (b == kCandidates[i]) {
        ++counts[i];
        return false;
      }
    if (b == '"') {
      quoted = true;
      content = true;  // a quoted field, even an empty one, is as good as content for finding the delimiter
      return false;
    }
    if (IsBlank(b)) return false;
    if (!content && b == '#') comment = true;
    content = true;
    return false;
  };
  bool ended = false;
  for (char b : sniffed_) ended = ended || look(b);
  while (!ended && sniffed_.size() < kKeep && RawByte(c)) {
    sniffed_ += c;
    ended = look(c);
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  delimiter_ = counts[best] > 0 ? kCandidates[best] : ',';
}

FieldReader::Read FieldReader::ReadRecord(Record& record, bool header, std::size_t& headerMatch) {
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted } state = State::FieldStart;
  record = Record{};
  record.line = line_;
  record.column = column_;
  field_.clear();
  other_.clear();
  headerMatch = 0;
  if (header) headerNames_.clear();
  std::size_t number = 1;   // the field being read
  std::size_t length = 0;   // its bytes since its first that is no blank
  std::size_t trimmed = 0;  // of those, up to its last that is no blank
  bool any = false, content = false, comment = false;
  std::string* keep = nullptr;
  const auto startField = [&] {
    length = trimmed = 0;
    keep = header ? &other_ : number == column_ ? &field_ : nullptr;
    if (keep) keep->clear();
  };
  const auto endField = [&] {
    if (header) {
      const std::string_view name = std::string_view(other_).substr(0, std::min(trimmed, other_.size()));
      if (headerMatch == 0 && trimmed <= kKeep && SameName(name, columnName_)) headerMatch = number;
      if (headerNames_.size() < kShownNames)
        headerNames_ += (headerNames_.empty() ? "" : ", ") + Quoted(name.substr(0, kShownNames));
    } else if (number == column_) {
      record.fieldLength = trimmed;
      field_.resize(std::min(trimmed, field_.size()));
    }
    ++number;
    startField();
  };
  const auto add = [&](char c) {
    if (length == 0 && IsBlank(c)) return;
    if (!content && !IsBlank(c) && number == 1 && state != State::Quoted && c == '#') comment = true;
    content = content || !IsBlank(c);
    if (keep && keep->size() < kKeep) keep->push_back(c);
    ++length;
    if (!IsBlank(c)) trimmed = length;
  };
  startField();
  bool ended = false;  // by a newline outside quotes
  char c;
  while (!ended && NextByte(c)) {
    any = true;
    if (c == '\n') ++line_;
    switch (state) {
      case State::Quoted:
        if (c == '"')
          state = State::QuoteInQuoted;
        else
          add(c);
        continue;
      case State::QuoteInQuoted:
        if (c == '"') {  // a doubled quote is one quote
          add(c);
          state = State::Quoted;
          continue;
        }
        break;
      case State::FieldStart:
        if (c == '"' && length == 0) {
          state = State::Quoted;
          continue;
        }
        break;
      case State::Unquoted: break;
    }
    // Outside quotes: the delimiter, the end of the record, or a byte of the
    // field (a quote inside an unquoted field, or text after a closing one,
    // is kept as it stands).
    if (c == delimiter_ || c == '\n') {
      endField();
      state = State::FieldStart;
      ended = c == '\n';
      continue;
    }
    add(c);
    if (state == State::FieldStart && length > 0) state = State::Unquoted;
    if (state == State::QuoteInQuoted) state = State::Unquoted;
  }
  if (!any) return Read::End;
  if (!ended) {  // the input ended in the record
    record.unclosedQuote = state == State::Quoted;
    endField();
  }
  record.fields = number - 1;
  record.field = field_;
  if (record.unclosedQuote) return Read::Record;
  return !content || comment ? Read::Skipped : Read::Record;
}

bool FieldReader::Next(Record& record) {
  if (!sniffDone_) Sniff();
  for (;;) {
    const bool header = column_ == 0;
    std::size_t match = 0;
    const Read read = ReadRecord(record, header, match);
    if (read == Read::End) return false;
    if (read == Read::Skipped) continue;
    if (!header) return true;
    if (match == 0)
      throw ColumnError("no column is named " + Quoted(columnName_) + " in line " + std::to_string(record.line) +
                        " (its columns: " + headerNames_ + ")");
    column_ = match;
  }
}

}  // namespace cli
