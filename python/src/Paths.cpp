// SPDX-License-Identifier: Apache-2.0
// File names from Python, through os.fsencode.
#include "Paths.h"

namespace py = pybind11;

namespace quillorin_python {

std::string FileSystemPath(const py::handle& path) {
  const py::object encoded = py::module_::import("os").attr("fsencode")(path);
  return std::string(encoded.cast<py::bytes>());
}

}  // namespace quillorin_python
