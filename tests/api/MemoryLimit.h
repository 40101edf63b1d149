// SPDX-License-Identifier: Apache-2.0
#pragma once
// Memory as on a machine that has run out of it: while a MemoryLimit
// lives, every request for more than its bytes fails with std::bad_alloc,
// the library's own as much as anyone's (the program's operator new
// answers for the whole process).
#include <cstddef>

class MemoryLimit {
 public:
  explicit MemoryLimit(std::size_t bytes);
  ~MemoryLimit();
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;
};
