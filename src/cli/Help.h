// SPDX-License-Identifier: Apache-2.0
// The text of quillorin-cli --help, built from the option table.
#pragma once
#include <string>

namespace cli {

// The usage lines, every option of kOptions with its help, by group, and
// the exit statuses.
const std::string& HelpText();

}  // namespace cli
