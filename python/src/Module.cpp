// SPDX-License-Identifier: Apache-2.0
// The extension module quillorin._quillorin, which the package quillorin re-exports.
#include <pybind11/pybind11.h>

#include <quillorin/version.hpp>

#include "Bindings.h"
#include "Errors.h"
#include "PythonSymbol.h"

namespace py = pybind11;

PYBIND11_MODULE(_quillorin, module) {
  module.doc() = "libquillorin's C++ interface for Python; import it as quillorin.";
  module.attr("__version__") = quillorin::Version();
  quillorin_python::BindErrors(module);
  quillorin_python::BindSymbol(module);
  quillorin_python::BindReport(module);
  quillorin_python::BindVerify(module);
  quillorin_python::BindSheets(module);
}
