// SPDX-License-Identifier: Apache-2.0
// The file writer: complete files only, errors and what is kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "ScratchDir.h"
#include "platform/Bitmap.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class FileReplace : public ::testing::Test {
 protected:
  // Only the names given: no temporary file may be left behind.
  void ExpectEntries(std::set<std::string> names) {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_)) found.insert(e.path().filename().string());
    EXPECT_EQ(found, names);
  }
  ScratchDir scratch_;
  const fs::path& dir_ = scratch_.path();
};

template <class E>
void ExpectError(const std::function<void()>& f, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const E& e) { EXPECT_EQ(e.Message(), message); }
}

}  // namespace

TEST_F(FileReplace, WritesNewFileAndReplacesOldOne) {
  const fs::path target = dir_ / "a.bin";
  WriteFileReplacing(target.string(), Bytes("first"));
  EXPECT_EQ(Read(target), "first");
  WriteFileReplacing(target.string(), Bytes("second, longer"));
  EXPECT_EQ(Read(target), "second, longer");
  WriteFileReplacing(target.string(), Bytes(""));
  EXPECT_EQ(fs::file_size(target), 0u);
  ExpectEntries({"a.bin"});
}

TEST_F(FileReplace, NewFileGetsTheUsualMode) {
  const mode_t old = ::umask(022);
  WriteFileReplacing((dir_ / "m").string(), Bytes("x"));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "m").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A replaced file keeps its own mode, whatever the umask would give a new one.
TEST_F(FileReplace, ReplacedFileKeepsItsMode) {
  const mode_t old = ::umask(022);
  for (mode_t mode : {0600, 0640, 0755}) {
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
    const fs::path target = dir_ / "kept.bmp";
    Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    WriteFileReplacing(target.string(), Bytes("new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(Read(target), "new");
  }
  ::umask(old);
  ExpectEntries({"kept.bmp"});
}

// As cp and the shell do: the file the link leads to gets the picture, and
// the link stays a link.
TEST_F(FileReplace, WritesThroughALinkAndKeepsIt) {
  const fs::path outside = dir_ / "outside.txt", link = dir_ / "screen.bmp";
  Write(outside, "old");
  fs::create_symlink("outside.txt", link);
  WriteFileReplacing(link.string(), Bytes("picture"));
  EXPECT_EQ(Read(outside), "picture");
  EXPECT_TRUE(fs::is_symlink(link));
  ExpectEntries({"outside.txt", "screen.bmp"});
}

// A name written just after a free one, which is linked before it is looked
// at: whatever is at the name gets what it gets after any other write.
TEST_F(FileReplace, NamesAfterAFreeOneAreTreatedAsAlways) {
  fs::create_directory(dir_ / "sub");
  Write(dir_ / "old.bmp", "old");
  fs::permissions(dir_ / "old.bmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Write(dir_ / "outside.txt", "old");
  fs::create_symlink("outside.txt", dir_ / "link.bmp");
  fs::create_symlink("made.txt", dir_ / "dangling.bmp");
  struct Case {
    const char* name;
    std::string path;
    bool written;
    fs::path holder;  // where the bytes end up
  } cases[] = {
      {"a free name", (dir_ / "free.bmp").string(), true, dir_ / "free.bmp"},
      {"a regular file", (dir_ / "old.bmp").string(), true, dir_ / "old.bmp"},
      {"a link", (dir_ / "link.bmp").string(), true, dir_ / "outside.txt"},
      {"a dangling link", (dir_ / "dangling.bmp").string(), true, dir_ / "made.txt"},
      {"a device", "/dev/null", true, {}},
      {"a directory", (dir_ / "sub").string(), false, {}},
      {"a missing directory", (dir_ / "missing" / "x.bmp").string(), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileReplacing((dir_ / ("before-" + std::string(c.name))).string(), Bytes("free"));
    if (!c.written) {
      ExpectError<EFCreateError>([&] { WriteFileReplacing(c.path, Bytes("new")); }, "Cannot create file " + c.path);
      continue;
    }
    WriteFileReplacing(c.path, Bytes("new"));
    if (!c.holder.empty()) { EXPECT_EQ(Read(c.holder), "new"); }
  }
  EXPECT_EQ(fs::status(dir_ / "old.bmp").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.bmp"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.bmp"));
  EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  std::set<std::string> names{"sub", "old.bmp", "outside.txt", "link.bmp", "dangling.bmp", "made.txt", "free.bmp"};
  for (const Case& c : cases) names.insert("before-" + std::string(c.name));
  ExpectEntries(names);
}

TEST_F(FileReplace, CannotCreateLeavesEverythingAsItWas) {
  fs::create_directory(dir_ / "sub");
  const std::string cases[] = {(dir_ / "sub").string(), (dir_ / "missing" / "x.bmp").string(), (dir_ / "sub/").string(),
                               ""};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    ExpectError<EFCreateError>([&] { WriteFileReplacing(name, Bytes("x")); }, "Cannot create file " + name);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  ExpectEntries({"sub"});
}

// Refused for root too: the message says the file cannot be written.
TEST_F(FileReplace, ReadOnlyFileIsRefused) {
  const fs::path target = dir_ / "ro.bmp";
  Write(target, "keep");
  fs::permissions(target, fs::perms::owner_read);
  ExpectError<EFCreateError>([&] { WriteFileReplacing(target.string(), Bytes("new")); },
                             "Cannot create file " + target.string());
  EXPECT_EQ(Read(target), "keep");
}

// A write that falls short (here: the file size limit) leaves the old file
// whole and no temporary file behind.
TEST_F(FileReplace, ShortWriteKeepsTheOldFile) {
  const fs::path target = dir_ / "big.bmp";
  Write(target, "old contents");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(1000, 'x');
  ExpectError<EWriteError>([&] { WriteFileReplacing(target.string(), Bytes(big)); }, "Stream write error");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(Read(target), "old contents");
  ExpectEntries({"big.bmp"});
}

TEST_F(FileReplace, SaveToFileWritesTheBmpOrNothingForAnEmptyPicture) {
  TBitmap picture;
  const fs::path empty = dir_ / "empty.bmp", full = dir_ / "full.bmp";
  picture.SaveToFile(empty.string());
  EXPECT_EQ(fs::file_size(empty), 0u);
  picture.SetSize(210, 75);
  picture.SaveToFile(full.string());
  EXPECT_EQ(fs::file_size(full), 54u + 632 * 75);
  EXPECT_EQ(Read(full).substr(0, 2), "BM");
}
