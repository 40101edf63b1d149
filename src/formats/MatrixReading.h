// SPDX-License-Identifier: Apache-2.0
#pragma once
// A 2D symbol read back, compared with what it was meant to carry, field
// by field: the symbology identifier, then each AI and its value (a GS1
// DataMatrix) or the URI (a Digital Link QR Code).
#include <string>
#include <vector>

#include "reader/DecodeSymbols.h"
#include "symbol/MatrixCode.h"

namespace formats {

// "" when a symbol of the code's type among those read carries exactly its
// data, else the first difference ("(10) read as 'ABC124', not 'ABC123'").
std::string MatrixReadingProblem(const MatrixCode& code, const std::vector<DecodedSymbol>& read);

// The same for a dual label: also a symbol of linearFormat ("EAN-13") with
// linearDigits.
std::string DualReadingProblem(const char* linearFormat, const std::string& linearDigits, const MatrixCode& code,
                               const std::vector<DecodedSymbol>& read);

}  // namespace formats
