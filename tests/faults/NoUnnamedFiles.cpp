// SPDX-License-Identifier: Apache-2.0
// Makes opening an unnamed file (O_TMPFILE) fail for every caller in the
// process, as on a file system without them; every other open is the real one.
#undef _FORTIFY_SOURCE  // its inline open() would clash with the definitions here
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace {

bool Unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

// Only an open that creates a file passes a mode.
mode_t ModeArgument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || Unnamed(flags) ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (Unnamed(flags)) return errno = EOPNOTSUPP, -1;
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (Unnamed(flags)) return errno = EOPNOTSUPP, -1;
  static const auto real = Real<int (*)(const char*, int, ...)>("open64");
  return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (Unnamed(flags)) return errno = EOPNOTSUPP, -1;
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (Unnamed(flags)) return errno = EOPNOTSUPP, -1;
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
  return real(dir, path, flags, mode);
}

}  // extern "C"

// The scenes in this program only mean something if the stand-in is in place.
TEST(NoUnnamedFiles, OpeningOneFailsAndOtherOpensWork) {
  errno = 0;
  EXPECT_EQ(::open("/tmp", O_TMPFILE | O_WRONLY, 0600), -1);
  EXPECT_EQ(errno, EOPNOTSUPP);
  const int fd = ::open("/dev/null", O_RDONLY);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
}
