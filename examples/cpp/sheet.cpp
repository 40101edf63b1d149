// SPDX-License-Identifier: Apache-2.0
// A sheet of L7160 labels with libquillorin's C++ interface: one EAN-13
// code a line on standard input, the PDF to the file named:
//   sheet LABELS.pdf < codes.txt
// Each code takes one label; a code that gives no symbol leaves its label
// empty and is named on standard error.
#include <iostream>
#include <quillorin/quillorin.hpp>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " LABELS.pdf < codes.txt\n";
    return 2;
  }
  std::vector<std::string> codes;
  for (std::string line; std::getline(std::cin, line);)
    if (!line.empty()) codes.push_back(line);
  try {
    quillorin::SheetOptions options;
    options.stock = "L7160";
    const quillorin::SheetResult sheet = quillorin::WriteSheet(argv[1], codes, options);
    for (const quillorin::LabelResult& label : sheet.codes)
      if (!label.placed) std::cerr << argv[0] << ": " << label.code << ": " << label.problem << "\n";
    std::cerr << argv[1] << ": " << sheet.labels << " labels on " << sheet.pages << " pages of " << sheet.stock
              << " at X = " << sheet.xDimension << " mm\n";
    return sheet.failed == 0 ? 0 : 1;
  } catch (const quillorin::Error& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
  }
}
