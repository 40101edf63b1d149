// SPDX-License-Identifier: Apache-2.0
// The manual page quillorin-cli(1): its template filled with every option of the table.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/OptionTable.h"

namespace cli {

// A template the page cannot be made from.
class ManualError : public std::runtime_error {
 public:
  explicit ManualError(const std::string& message) : std::runtime_error(message) {}
};

// The roff heading of an option's paragraph, from its names and value:
// `.BR \-o ", " \-\-output " \fIFILE\fR"`.
std::string ManualHeading(const OptionDef& option);

// The option's paragraph in the manual (roff, after its heading).
const char* ManualText(OptionId id);

// The page: the template (roff) with the line @OPTIONS@ replaced by every
// option of kOptions, in its order, under the headings of its groups, and
// each @NAME@ by values' value for NAME (the version, where the modules are
// installed). Throws ManualError when the template has no such line, or
// names a value not given.
std::string ManualPage(std::string_view templateText, const std::map<std::string, std::string>& values);

}  // namespace cli
