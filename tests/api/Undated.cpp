// SPDX-License-Identifier: Apache-2.0
// The PDF's /CreationDate and the EPS's %%CreationDate emptied.
#include "Undated.h"

#include <regex>

std::string Undated(const std::string& file) {
  const std::string pdf = std::regex_replace(file, std::regex("/CreationDate \\(D:[0-9]+Z?\\)"), "/CreationDate ()");
  return std::regex_replace(pdf, std::regex("%%CreationDate: [^\n]*"), "%%CreationDate:");
}
