// SPDX-License-Identifier: Apache-2.0
// The module's functions beside Symbol, each group bound by its own file.
#pragma once

#include <pybind11/pybind11.h>

namespace quillorin_python {

void BindReport(pybind11::module_& module);  // report()
void BindVerify(pybind11::module_& module);  // verify()
void BindSheets(pybind11::module_& module);  // sheet(), stocks()

}  // namespace quillorin_python
