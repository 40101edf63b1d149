// SPDX-License-Identifier: Apache-2.0
// The exceptions libquillorin's C++ interface throws: each says in what()
// what is wrong and where, for a person; the subclasses say it for a program.
#ifndef QUILLORIN_ERRORS_HPP
#define QUILLORIN_ERRORS_HPP

#include <quillorin/export.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace quillorin {

// Every error the library throws, but std::bad_alloc.
class QUILLORIN_API Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  ~Error() override;
};

// A code text that is no symbol of its type.
class QUILLORIN_API CodeError : public Error {
 public:
  enum class Problem {
    Character,   // a character that has no place in the code (Position() is where)
    Form,        // not the length or form of its type, e.g. 11 digits for EAN-13
    AddOn,       // the add-on after '+' is not 2 or 5 digits
    CheckDigit,  // the check digit is wrong (ExpectedCheckDigit() says what it should be)
  };
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

  CodeError(const std::string& message, Problem problem, std::size_t position, char expectedCheckDigit = 0);
  ~CodeError() override;

  Problem WhatProblem() const noexcept { return problem_; }
  // The index in the text (from 0) of the character at fault, or of the
  // start of the part at fault; kNoPosition when no one place is.
  std::size_t Position() const noexcept { return position_; }
  // For Problem::CheckDigit: the check character the code calls for
  // ('0'..'9', or 'X' for an ISBN-10 or ISSN); else 0.
  char ExpectedCheckDigit() const noexcept { return expected_; }

 private:
  Problem problem_;
  std::size_t position_;
  char expected_;
};

// A drawing, sheet or report option out of range, or two that do not go
// together. Field() names the first option at fault as DrawOptions or
// SheetOptions spell it ("fontSize", "xDimension", ...).
class QUILLORIN_API OptionError : public Error {
 public:
  OptionError(const std::string& message, const std::string& field);
  ~OptionError() override;
  const std::string& Field() const noexcept { return field_; }

 private:
  std::string field_;
};

// The digits' font cannot be found or drawn at the size asked (for GS1
// layouts: the OCR-B family, Debian package fonts-ocr-b).
class QUILLORIN_API FontError : public Error {
 public:
  using Error::Error;
  ~FontError() override;
};

// A file that could not be written; nothing was left at its name but what
// was there before.
class QUILLORIN_API FileError : public Error {
 public:
  FileError(const std::string& message, const std::string& path, int systemError);
  ~FileError() override;
  const std::string& Path() const noexcept { return path_; }
  int SystemError() const noexcept { return systemError_; }  // the errno, 0 if none

 private:
  std::string path_;
  int systemError_;
};

// A label stock that cannot be used: an unknown name, a custom form with a
// wrong field, or labels the symbol does not fit at any X GS1 allows.
class QUILLORIN_API SheetError : public Error {
 public:
  using Error::Error;
  ~SheetError() override;
};

}  // namespace quillorin

#endif  // QUILLORIN_ERRORS_HPP
