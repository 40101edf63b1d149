// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rules an element string must keep before it is encoded: each value
// against its AI's format, and the AIs against each other.
#include <string>
#include <vector>

#include "gs1/AiTable.h"
#include "gs1/ElementString.h"

namespace gs1 {

// "" when value keeps definition's format (length, character set, check
// digit, dates and the like), else why not, naming the AI ("(01) check
// digit 9 is wrong: expected 8").
std::string ValueProblem(const AiDefinition& definition, const Element& element);

// "" when the AIs may stand together: none twice with different values,
// each with the AIs it needs beside it, none with one it excludes; else why
// not.
std::string PairingProblem(const std::vector<Element>& elements);

// Every check above, in order; raises Gs1Error with the first problem. An
// AI the table does not know is a problem too.
void ValidateElements(const std::vector<Element>& elements);

// The GS1 mod-10 check digit of digits (weights 3, 1, 3, ... from the right).
int CheckDigitOf(std::string_view digits);

}  // namespace gs1
