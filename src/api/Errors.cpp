// SPDX-License-Identifier: Apache-2.0
// The public exceptions, their virtual functions defined here once so that
// every program sees one type of each.
#include <quillorin/errors.hpp>

namespace quillorin {

Error::Error(const std::string& message) : std::runtime_error(message) {}
Error::~Error() = default;

CodeError::CodeError(const std::string& message, Problem problem, std::size_t position, char expectedCheckDigit)
    : Error(message), problem_(problem), position_(position), expected_(expectedCheckDigit) {}
CodeError::~CodeError() = default;

OptionError::OptionError(const std::string& message, const std::string& field) : Error(message), field_(field) {}
OptionError::~OptionError() = default;

FontError::~FontError() = default;

FileError::FileError(const std::string& message, const std::string& path, int systemError)
    : Error(message), path_(path), systemError_(systemError) {}
FileError::~FileError() = default;

SheetError::~SheetError() = default;

}  // namespace quillorin
