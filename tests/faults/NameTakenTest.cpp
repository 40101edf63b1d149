// SPDX-License-Identifier: Apache-2.0
// A name that another writer takes at every try: the file writer sees it free,
// and each time it links its new file there the name is taken (a stand-in for
// linkat fails with EEXIST for that one name). It gives up with an error and
// leaves nothing, rather than reporting a file it never wrote.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "ScratchDir.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

namespace {

constexpr const char* kTaken = "taken.bmp";
std::atomic<int> takenTries{0};

bool IsTaken(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash ? slash + 1 : path, kTaken) == 0;
}

}  // namespace

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (IsTaken(to)) {
    ++takenTries;
    errno = EEXIST;
    return -1;
  }
  using Real = int (*)(int, const char*, int, const char*, int);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "linkat"));
  return real(fromDir, from, toDir, to, flags);
}

namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(NameTaken, AWriterThatNeverGetsTheNameFailsAndLeavesNothing) {
  ScratchDir dir;
  // Every other name is written as ever: the stand-in is only for this one.
  WriteFileReplacing((dir / "free.bmp").string(), Bytes("picture"));
  ASSERT_TRUE(fs::exists(dir / "free.bmp"));
  const std::string name = (dir / kTaken).string();
  try {
    WriteFileReplacing(name, Bytes("picture"));
    ADD_FAILURE() << "reported as written";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file " + name);
    EXPECT_EQ(e.Reason(), std::strerror(EEXIST));
  }
  EXPECT_GE(takenTries.load(), 2) << "the name was tried again";
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "free.bmp") << "left behind";
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
