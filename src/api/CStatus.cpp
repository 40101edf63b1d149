// SPDX-License-Identifier: Apache-2.0
// Each thread's last error, the sorting of exceptions into statuses, and the caller's buffers.
#include "api/CStatus.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <quillorin/errors.hpp>

namespace api {
namespace {

struct LastError {
  std::string message;
  const char* fallback = nullptr;  // when the message itself could not be kept
  std::size_t position = SIZE_MAX;
  char expected = 0;
};

LastError& ThreadError() {
  thread_local LastError error;
  return error;
}

quillorin_status Fail(quillorin_status status, const char* message, std::size_t position = SIZE_MAX,
                      char expected = 0) noexcept {
  LastError& e = ThreadError();
  e.position = position;
  e.expected = expected;
  try {
    e.message = message;
    e.fallback = nullptr;
  } catch (...) {
    e.fallback = status == QUILLORIN_ERROR_NO_MEMORY ? "out of memory" : "out of memory keeping the message";
  }
  return status;
}

}  // namespace

void RequireNotNull(const void* pointer, const char* name) {
  if (!pointer) throw ArgumentError(std::string(name) + " is NULL");
}

quillorin_status GuardedStatus(void (*body)(void*), void* context) noexcept {
  try {
    body(context);
    return QUILLORIN_OK;
  } catch (const quillorin::CodeError& e) {
    const std::size_t at = e.Position() == quillorin::CodeError::kNoPosition ? SIZE_MAX : e.Position();
    return Fail(QUILLORIN_ERROR_CODE, e.what(), at, e.ExpectedCheckDigit());
  } catch (const quillorin::OptionError& e) {
    return Fail(QUILLORIN_ERROR_OPTION, e.what());
  } catch (const quillorin::FontError& e) {
    return Fail(QUILLORIN_ERROR_FONT, e.what());
  } catch (const quillorin::FileError& e) {
    return Fail(QUILLORIN_ERROR_FILE, e.what());
  } catch (const quillorin::SheetError& e) {
    return Fail(QUILLORIN_ERROR_SHEET, e.what());
  } catch (const ArgumentError& e) { return Fail(QUILLORIN_ERROR_ARGUMENT, e.what()); } catch (const std::bad_alloc&) {
    return Fail(QUILLORIN_ERROR_NO_MEMORY, "out of memory");
  } catch (const std::exception& e) { return Fail(QUILLORIN_ERROR_FAILED, e.what()); } catch (...) {
    return Fail(QUILLORIN_ERROR_FAILED, "unknown error");
  }
}

unsigned char* AllocateBuffer(std::size_t size) {
  void* buffer = std::malloc(size == 0 ? 1 : size);
  if (!buffer) throw std::bad_alloc();
  return static_cast<unsigned char*>(buffer);
}

char* CopyText(std::string_view text) {
  char* copy = reinterpret_cast<char*>(AllocateBuffer(text.size() + 1));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace api

extern "C" {

const char* quillorin_last_error(void) {
  const api::LastError& e = api::ThreadError();
  return e.fallback ? e.fallback : e.message.c_str();
}

size_t quillorin_last_error_position(void) { return api::ThreadError().position; }

char quillorin_last_error_expected_check_digit(void) { return api::ThreadError().expected; }

void quillorin_free(void* buffer) { std::free(buffer); }

}  // extern "C"
