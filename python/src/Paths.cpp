// SPDX-License-Identifier: Apache-2.0
// File names from Python, through os.fsencode.
#include "Paths.h"

namespace py = pybind11;

namespace quillorin_python {

std::string FileSystemPath(const py::handle& path) {
  const py::object encoded = py::module_::import("os").attr("fsencode")(path);
  std::string name = encoded.cast<py::bytes>();
  // The system would end the name at the first: another file than the one named.
  if (name.find('\0') != std::string::npos) throw py::value_error("embedded null byte in the path");
  return name;
}

}  // namespace quillorin_python
