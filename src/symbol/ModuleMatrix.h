// SPDX-License-Identifier: Apache-2.0
#pragma once
// A 2D symbol's modules, row by row from the top, without its quiet zone.
#include <cstdint>
#include <vector>

struct ModuleMatrix {
  int rows = 0, columns = 0;
  std::vector<std::uint8_t> dark;  // rows * columns, 1 for a dark module

  bool Dark(int row, int column) const { return dark[static_cast<std::size_t>(row) * columns + column] != 0; }
};
