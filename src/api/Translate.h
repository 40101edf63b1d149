// SPDX-License-Identifier: Apache-2.0
#pragma once
// The layers' own exceptions turned into the public ones at the edge of the
// library, so that no internal type ever reaches a caller.
#include <string>
#include <utility>

namespace api {

// Rethrows the exception being handled as a quillorin::Error of the right
// kind (a public one and std::bad_alloc as they are). path names the file
// being written, for FileError. Call only from a catch block.
[[noreturn]] void RethrowPublic(const std::string& path = {});

// f(), with whatever it throws made public.
template <typename F>
auto Translated(F&& f, const std::string& path = {}) -> decltype(f()) {
  try {
    return std::forward<F>(f)();
  } catch (...) { RethrowPublic(path); }
}

}  // namespace api
