// SPDX-License-Identifier: Apache-2.0
#pragma once
// Data Matrix ECC 200 through libdmtx: square or rectangular, the smallest
// size that holds the data.
#include <string_view>

#include "symbol/ModuleMatrix.h"

enum class DataMatrixShape { Square, Rectangle };

// data's bytes in ASCII encodation, each GS (0x1D) as the FNC1 character: a
// leading one makes a GS1 DataMatrix. Raises ECodeError when no symbol of
// the shape holds the data.
ModuleMatrix EncodeDataMatrix(std::string_view data, DataMatrixShape shape);
