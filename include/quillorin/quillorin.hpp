// SPDX-License-Identifier: Apache-2.0
// libquillorin's C++ interface, all of it: codes read into symbols, symbols
// drawn as pixels or files, sheets of labels, the GS1 report, and pixels
// read back. Value types throughout and no state of its own: any number of
// threads may use it at once, each on its own objects. Errors are thrown
// as quillorin::Error and its kinds (errors.hpp), and std::bad_alloc.
#ifndef QUILLORIN_QUILLORIN_HPP
#define QUILLORIN_QUILLORIN_HPP

#include <quillorin/errors.hpp>
#include <quillorin/files.hpp>
#include <quillorin/options.hpp>
#include <quillorin/pixels.hpp>
#include <quillorin/report.hpp>
#include <quillorin/sheet.hpp>
#include <quillorin/symbol.hpp>
#include <quillorin/version.hpp>

#endif  // QUILLORIN_QUILLORIN_HPP
