// SPDX-License-Identifier: Apache-2.0
// The GS1 report of EAN-13 codes with libquillorin's C++ interface, as
// they would print from a 600 dpi PNG in the GS1 layout at 100% (X = 0.330
// mm, drawn at the nearest whole number of pixels), one JSON object a line:
//   report CODE...
// Exits 0 when every symbol passes, 1 when one does not.
#include <iostream>
#include <quillorin/quillorin.hpp>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " CODE...\n";
    return 2;
  }
  quillorin::ReportOptions options;
  options.format = quillorin::Format::Png;
  options.drawing.gs1 = true;
  options.drawing.xDimension = 0.330;
  options.drawing.dpi = 600;
  bool allPass = true;
  try {
    for (int i = 1; i < argc; ++i) {
      const quillorin::Report report = quillorin::ReportOn(argv[i], options);
      std::cout << quillorin::ReportJson(report);
      allPass = allPass && report.pass;
    }
  } catch (const quillorin::Error& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
  }
  return allPass ? 0 : 1;
}
