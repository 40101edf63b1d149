// SPDX-License-Identifier: Apache-2.0
#pragma once
// The codes of a batch file in order: its lines, or with --column one field
// of each record of a CSV or TSV file; and the lines that give none, with why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/FieldReader.h"
#include "cli/LineReader.h"
#include "cli/Options.h"

namespace cli {

class BatchInput {
 public:
  struct Item {
    std::uint64_t line = 0;  // from 1
    // The code; with a problem, what there is to show of the line ("" for nothing).
    std::string_view text;
    std::string problem;  // why the line gives no code; "" when it does
  };

  // options: --column and --type. A byte-order mark at the start of the
  // input is dropped.
  BatchInput(LineReader::Source source, const Options& options);

  // The next line that is no blank or comment line; false at the end.
  // Raises Exception with the system's reason when reading fails, and
  // ColumnError when the header has no column of the name --column gives.
  bool Next(Item& item);

  // Bytes of the input read so far, for a progress display.
  std::uint64_t BytesConsumed() const;
  // Lines read through so far, the skipped ones too, for a message when reading fails.
  std::uint64_t LinesRead() const { return fields_ ? fields_->LinesRead() : number_; }

 private:
  bool NextLine(Item& item);
  bool NextField(Item& item);

  const Options& options_;
  std::optional<LineReader> lines_;
  std::optional<FieldReader> fields_;
  std::uint64_t number_ = 0;  // of the last line read
};

// "line N: 'TEXT': PROBLEM", without the text where there is none.
std::string RejectedMessage(const BatchInput::Item& item);

}  // namespace cli
