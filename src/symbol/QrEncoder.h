// SPDX-License-Identifier: Apache-2.0
#pragma once
// QR Code (model 2) through libqrencode: the smallest version that holds
// the text at the error correction level, in the modes that make it smallest.
#include <string_view>

#include "symbol/ModuleMatrix.h"

enum class QrLevel { L, M, Q, H };

// 'L', 'M', 'Q' or 'H'.
char QrLevelLetter(QrLevel level);

struct QrSymbol {
  ModuleMatrix matrix;
  int version = 0;  // 1 to 40
};

// text's bytes as they are (a URI is ASCII). Raises ECodeError when no
// version holds them.
QrSymbol EncodeQrCode(std::string_view text, QrLevel level);
