// SPDX-License-Identifier: Apache-2.0
// File names from Python: str, bytes or os.PathLike, as the file system spells them.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace quillorin_python {

// The bytes of the name os.fsencode gives: any name the system can hold,
// undecodable bytes included. Raises TypeError for what is no path,
// ValueError for a name with a null byte, as open() does.
std::string FileSystemPath(const pybind11::handle& path);

}  // namespace quillorin_python
