// SPDX-License-Identifier: Apache-2.0
// BatchInput: lines through the line reader, or fields through the field reader, each made a code or a problem.
#include "cli/BatchInput.h"

#include "cli/Messages.h"
#include "symbol/CodeText.h"
#include "symbol/RetailCode.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string WrongLength(std::size_t length) {
  return "wrong length: " + std::to_string(length) + " characters, an EAN-13 code has 13";
}

// What in a spreadsheet's field cannot be a code of the type, said plainly:
// a hyphen, a letter, a space. "" when nothing is seen; the rest (lengths,
// check digits) is the drawing's business. ISBN and ISSN codes may hold
// hyphens and an X.
std::string FieldCodeProblem(std::string_view field, RetailType runType) {
  const CodeText parts = SplitCodeText(std::string(field), runType);
  if (parts.type == RetailType::Isbn || parts.type == RetailType::Issn) return {};
  const std::string title = RetailTypeTitle(parts.type);
  for (char c : parts.code)
    if (c == '-')
      return std::string("hyphens are not allowed in ") + (title[0] == 'U' ? "a " : "an ") + title + " code";
  for (char c : parts.code)
    if (c < '0' || c > '9') return Quoted(std::string_view(&c, 1)) + " is not a digit";
  return {};
}

std::string DelimiterName(char delimiter) {
  return delimiter == '\t' ? std::string("tabs") : std::string("'") + delimiter + "'";
}

}  // namespace

BatchInput::BatchInput(LineReader::Source source, const Options& options) : options_(options) {
  if (options.columnNumber > 0)
    fields_.emplace(std::move(source), options.columnNumber);
  else if (!options.columnName.empty())
    fields_.emplace(std::move(source), options.columnName);
  else
    lines_.emplace(std::move(source));
}

std::uint64_t BatchInput::BytesConsumed() const { return fields_ ? fields_->BytesConsumed() : lines_->BytesConsumed(); }

bool BatchInput::Next(Item& item) { return fields_ ? NextField(item) : NextLine(item); }

bool BatchInput::NextLine(Item& item) {
  LineReader::Line line;
  while (lines_->Next(line)) {
    ++number_;
    std::string_view text = line.text;
    std::size_t length = line.trimmedLength;
    if (number_ == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      text.remove_prefix(kByteOrderMark.size());
      length -= std::min(length, kByteOrderMark.size());
    }
    item.line = number_;
    item.problem.clear();
    if (line.Overlong()) {  // too long to keep, far too long for a code
      if (text.front() == '#') continue;
      item.text = text;
      item.problem = WrongLength(length);
      return true;
    }
    if (const auto code = ParseBatchLine(text)) {
      item.text = *code;
      return true;
    }
  }
  return false;
}

bool BatchInput::NextField(Item& item) {
  FieldReader::Record record;
  if (!fields_->Next(record)) return false;
  item.line = record.line;
  item.text = record.field;
  item.problem.clear();
  const std::string field = options_.columnName.empty() ? "field " + std::to_string(record.column)
                                                        : "column " + Quoted(options_.columnName) + " (field " +
                                                              std::to_string(record.column) + ")";
  if (record.unclosedQuote)
    item.problem = "a quote opened in this line is not closed before the end of the file";
  else if (!record.HasField())
    item.problem = "no " + field + ": the line has " + std::to_string(record.fields) +
                   (record.fields == 1 ? " field" : " fields") + ", split at " + DelimiterName(fields_->Delimiter());
  else if (record.Overlong())
    item.problem = WrongLength(record.fieldLength);
  else if (record.field.empty())
    item.problem = field + " is empty";
  else
    item.problem = FieldCodeProblem(record.field, options_.type);
  return true;
}

std::string RejectedMessage(const BatchInput::Item& item) {
  return "line " + std::to_string(item.line) + ": " + (item.text.empty() ? "" : Quoted(item.text) + ": ") +
         item.problem;
}

}  // namespace cli
