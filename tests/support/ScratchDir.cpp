// SPDX-License-Identifier: Apache-2.0
// A scratch directory per test, removed afterwards.
#include "ScratchDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillorin-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
