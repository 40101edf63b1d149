// SPDX-License-Identifier: Apache-2.0
// quillorin.Symbol: a code read from its text, and the layout it is drawn in.
#pragma once

#include <pybind11/pybind11.h>

#include <quillorin/symbol.hpp>

namespace quillorin_python {

// Never changed once made, so any number of threads may draw one at once.
struct PythonSymbol {
  quillorin::Symbol symbol;
  bool gs1 = false;  // drawn as GS1 specifies: the layout of --gs1
};

// The class Symbol, its properties and its drawing methods.
void BindSymbol(pybind11::module_& module);

// A check character as a number: 0 to 9, and 10 for an ISBN-10's or ISSN's 'X'; None for none.
pybind11::object CheckDigitValue(char c);

}  // namespace quillorin_python
