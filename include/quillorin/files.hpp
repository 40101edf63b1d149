// SPDX-License-Identifier: Apache-2.0
// A symbol as the bytes of a BMP, PNG, SVG, PDF or EPS file, in memory or
// written to a file so that no reader ever sees a part of one.
#ifndef QUILLORIN_FILES_HPP
#define QUILLORIN_FILES_HPP

#include <quillorin/export.h>
#include <quillorin/options.hpp>
#include <quillorin/symbol.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillorin {

// The file's bytes, the same as quillorin-cli writes for the same options:
// pictures (BMP, PNG) at whole pixels a module, vector files (SVG, PDF,
// EPS) at options.xDimension exactly. Throws OptionError (e.g. a
// transparent BMP or EPS), FontError.
QUILLORIN_API std::vector<std::uint8_t> Encode(const Symbol& symbol, Format format, const DrawOptions& options = {});

// Encode, written to path through WriteFileReplacing.
QUILLORIN_API void WriteFile(const std::string& path, const Symbol& symbol, Format format,
                             const DrawOptions& options = {});

// Writes bytes at path as quillorin-cli writes its files: a new file
// appears whole; an existing one is replaced whole (keeping its
// permissions), a symbolic link is followed, a device or pipe is written
// into, a directory is refused. Throws FileError with the system's reason,
// leaving what was at path as it was.
QUILLORIN_API void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quillorin

#endif  // QUILLORIN_FILES_HPP
