// SPDX-License-Identifier: Apache-2.0
// The library's version, as the build gives it.
#include <quillorin/version.hpp>

namespace quillorin {

const char* Version() noexcept { return QUILLORIN_VERSION; }

}  // namespace quillorin
