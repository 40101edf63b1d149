// SPDX-License-Identifier: Apache-2.0
// The program's own operator new and delete, which refuse what is over the limit.
#include "MemoryLimit.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gRefuseAbove{SIZE_MAX};

void* Allocate(std::size_t size) {
  if (size > gRefuseAbove.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

MemoryLimit::MemoryLimit(std::size_t bytes) { gRefuseAbove = bytes; }
MemoryLimit::~MemoryLimit() { gRefuseAbove = SIZE_MAX; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
