// SPDX-License-Identifier: Apache-2.0
// The version of the library a program runs with.
#ifndef QUILLORIN_VERSION_HPP
#define QUILLORIN_VERSION_HPP

#include <quillorin/export.h>

namespace quillorin {

// "MAJOR.MINOR.PATCH", the same as quillorin_version().
QUILLORIN_API const char* Version() noexcept;

}  // namespace quillorin

#endif  // QUILLORIN_VERSION_HPP
