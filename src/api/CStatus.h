// SPDX-License-Identifier: Apache-2.0
#pragma once
// The C interface's edge: every entry point runs its body through Guarded,
// which catches everything, records the thread's last error and returns
// its status, and hands out buffers the caller frees with quillorin_free.
#include <quillorin/quillorin.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace api {

// A pointer or enum value the C caller got wrong.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws ArgumentError("NAME is NULL") when pointer is null.
void RequireNotNull(const void* pointer, const char* name);

// Runs body(); QUILLORIN_OK when it returns, else the status of what it
// threw, with the thread's last error set. Never throws.
quillorin_status GuardedStatus(void (*body)(void*), void* context) noexcept;

template <typename F>
quillorin_status Guarded(F&& body) noexcept {
  return GuardedStatus([](void* f) { (*static_cast<F*>(f))(); }, &body);
}

// A buffer of size bytes from malloc (at least one byte), for quillorin_free.
// Throws std::bad_alloc.
unsigned char* AllocateBuffer(std::size_t size);

// text as a NUL-terminated string in such a buffer.
char* CopyText(std::string_view text);

}  // namespace api
