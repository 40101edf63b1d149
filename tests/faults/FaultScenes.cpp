// SPDX-License-Identifier: Apache-2.0
// The fault scenes: each prepares a directory where writing a picture must fail cleanly.
#include "FaultScenes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>

namespace faults {

const std::string kOld = "old picture, still wanted";
const std::string kOutside = "a file the link points at";

namespace {

std::string WithOldFile(Scene& s) {
  WriteAll(s.target(), kOld);
  return "";
}

std::string Unless(bool cannot, const char* reason) { return cannot ? reason : ""; }

const FaultCase kCases[] = {
    {"full tmpfs",
     [](Scene& s) {
       if (auto r = MountTmpfs(s.dir, "size=16k"); !r.empty()) return r;
       return WithOldFile(s);
     },
     Outcome::WriteError},
    {"file size limit reached",
     [](Scene& s) {
       s.fileSizeLimit = 4096;
       return WithOldFile(s);
     },
     Outcome::WriteError},
    {"no free inode",
     [](Scene& s) {
       // The root directory and the old file take both inodes.
       if (auto r = MountTmpfs(s.dir, "size=1m,nr_inodes=2"); !r.empty()) return r;
       return WithOldFile(s);
     },
     Outcome::CannotCreate},
    {"read-only mount",
     [](Scene& s) {
       WithOldFile(s);
       return MountReadOnly(s.dir);
     },
     Outcome::CannotCreate},
    {"directory without write permission",
     [](Scene& s) {
       WithOldFile(s);
       fs::permissions(s.dir, fs::perms::owner_read | fs::perms::owner_exec);
       return Unless(BypassesPermissions(), "root writes into any directory; the read-only mount covers it");
     },
     Outcome::CannotCreate},
    {"immutable directory",
     [](Scene& s) {
       WithOldFile(s);
       return SetImmutable(s.dir, true);
     },
     Outcome::CannotCreate},
    {"read-only existing file",
     [](Scene& s) {
       WithOldFile(s);
       fs::permissions(s.target(), fs::perms::owner_read);
       return "";  // refused for root too: no one may write it
     },
     Outcome::CannotCreate},
    {"immutable existing file",
     [](Scene& s) {
       WithOldFile(s);
       return SetImmutable(s.target(), true);
     },
     Outcome::CannotCreate},
    {"link to a file elsewhere",
     [](Scene& s) {
       // The picture goes where the link leads; the link stays.
       WriteAll(s.root / "outside.txt", kOutside);
       fs::create_symlink(s.root / "outside.txt", s.target());
       s.check = [](const Scene& s) {
         EXPECT_TRUE(fs::is_symlink(s.target()));
         EXPECT_NE(ReadAll(s.root / "outside.txt"), kOutside);
       };
       return "";
     },
     Outcome::Written},
    {"link to a missing file",
     [](Scene& s) {
       fs::create_symlink(s.root / "nowhere.bmp", s.target());
       s.rootGains = {"nowhere.bmp"};
       s.check = [](const Scene& s) {
         EXPECT_TRUE(fs::is_symlink(s.target()));
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.root / "nowhere.bmp")));
       };
       return "";
     },
     Outcome::Written},
    {"link to a directory",
     [](Scene& s) {
       fs::create_directory(s.root / "elsewhere");
       fs::create_directory_symlink(s.root / "elsewhere", s.target());
       s.check = [](const Scene& s) {
         EXPECT_TRUE(fs::is_symlink(s.target()));
         EXPECT_TRUE(fs::is_empty(s.root / "elsewhere"));
       };
       return "";
     },
     Outcome::CannotCreate},
    {"directory at the name",
     [](Scene& s) {
       fs::create_directory(s.target());
       WriteAll(s.target() / "inside", kOld);
       s.check = [](const Scene& s) { EXPECT_EQ(ReadAll(s.target() / "inside"), kOld); };
       return "";
     },
     Outcome::CannotCreate},
};

const FaultCase kNodeCases[] = {
    {"device node at the name",
     [](Scene& s) {
       // The full device (1, 7): any write to it fails.
       if (auto r = MountTmpfs(s.dir, "size=1m"); !r.empty()) return r;
       if (::mknod(s.target().c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return std::string("mknod failed");
       s.check = [](const Scene& s) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(s.target()))); };
       return std::string();
     },
     Outcome::NodeKept},
    {"FIFO at the name",
     [](Scene& s) {
       if (::mkfifo(s.target().c_str(), 0666) != 0) return std::string("mkfifo failed");
       // A reader is there, so the picture goes into the FIFO, whole.
       s.fifoReader = ::open(s.target().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       s.check = [](const Scene& s) {
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(s.target())));
         std::string got(65536, '\0');
         const ssize_t n = ::read(s.fifoReader, got.data(), got.size());
         got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
         EXPECT_EQ(got.size(), 54u + 632 * 75);
         EXPECT_EQ(got.substr(0, 2), "BM");
       };
       return std::string();
     },
     Outcome::IntoNode},
};

}  // namespace

Scene::~Scene() {
  if (fifoReader >= 0) ::close(fifoReader);
  SetImmutable(dir, false);
  const auto status = fs::symlink_status(target());
  if (fs::exists(status) && !fs::is_symlink(status)) SetImmutable(target(), false);
}

std::span<const FaultCase> FaultCases() { return kCases; }
std::span<const FaultCase> NodeCases() { return kNodeCases; }

void ExpectAftermath(const FaultCase& c, const Scene& s, const std::set<std::string>& dirBefore,
                     const std::set<std::string>& rootBefore) {
  if ((c.outcome == Outcome::CannotCreate || c.outcome == Outcome::WriteError) &&
      fs::is_regular_file(fs::symlink_status(s.target()))) {
    EXPECT_EQ(ReadAll(s.target()), kOld);
  }
  if (s.check) s.check(s);
  EXPECT_EQ(Entries(s.dir), dirBefore);
  auto rootAfter = rootBefore;
  if (c.outcome == Outcome::Written) rootAfter.insert(s.rootGains.begin(), s.rootGains.end());
  EXPECT_EQ(Entries(s.root), rootAfter);
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const FaultCase& c) {
  std::string name;
  for (const char* p = c.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace faults
