// SPDX-License-Identifier: Apache-2.0
// The module's exceptions and the one place the library's errors become them.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <quillorin/errors.hpp>
#include <string>

namespace quillorin_python {

// Creates quillorin.Error, CodeError, OptionError, SheetError and FontError
// in the module and turns every exception the library throws into the
// Python exception that says the same: CodeError (a ValueError) with
// .position and .expected, OptionError (a ValueError) naming the keyword
// at fault, OSError with the system's errno for a file, MemoryError.
void BindErrors(pybind11::module_& module);

// Raises quillorin.OptionError for the keyword argument `option`: "option: why".
[[noreturn]] void ThrowOptionError(const std::string& option, const std::string& why);

// Raises quillorin.CodeError for an error in reading `text`, its position
// counted in the characters of the Python str rather than in bytes.
[[noreturn]] void ThrowCodeError(const quillorin::CodeError& error, const std::string& text);

// The index in a UTF-8 text of the character that starts at byte `offset`.
std::size_t CharacterIndex(const std::string& text, std::size_t offset);

}  // namespace quillorin_python
