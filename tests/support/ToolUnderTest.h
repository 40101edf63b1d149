// SPDX-License-Identifier: Apache-2.0
// Which quillorin-cli the tests run: the build's, or the copy a test run as another user is given.
#pragma once
#include <cstdlib>
#include <string>

// built, unless QUILLORIN_TEST_CLI names a copy of it: a user who cannot
// reach the build tree (tests/support/unprivileged.sh) runs that instead.
inline std::string ToolUnderTest(const char* built) {
  const char* copy = std::getenv("QUILLORIN_TEST_CLI");
  return copy != nullptr && *copy != '\0' ? copy : built;
}
