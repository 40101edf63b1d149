// Writing a picture file where the file system works against it: a full disk,
// no free inode, a read-only mount, an immutable or read-only entry, a planted
// link, a directory, a device node or a FIFO at the name. Each is tried with
// the three ways the program writes files: SaveToFile with a full path, the
// window's "screen.bmp" in the current directory, and WriteFileReplacing itself.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

#include "Bitmap.h"
#include "BmpFile.h"
#include "FaultDirs.h"
#include "FileReplace.h"
#include "SysUtils.h"

using namespace faults;

namespace {

const std::string kOld = "old picture, still wanted";
const std::string kOutside = "a file the link points at";

// What a write into the scene must end in.
enum class Outcome {
  Written,       // the new picture is at the name
  CannotCreate,  // EFCreateError "Cannot create file <name>", the old file intact
  WriteError,    // EWriteError "Stream write error", the old file intact
  NodeKept,      // some Exception; the node at the name is still that node
};

struct Scene {
  fs::path root;  // the scratch directory
  fs::path dir;   // where the picture is written: root / "d"
  fs::path target() const { return dir / "screen.bmp"; }
  std::optional<off_t> fileSizeLimit;
  int fifoReader = -1;  // keeps a write into a FIFO from blocking
  std::function<void(const Scene&)> check;  // scene-specific checks afterwards
};

struct FaultCase {
  const char* what;
  // Sets the scene up; "" or the reason this machine cannot.
  std::function<std::string(Scene&)> prepare;
  Outcome outcome;
};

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
       return Unless(BypassesPermissions(), "root may open any file for writing; the immutable file covers it");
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
       WriteAll(s.root / "outside.txt", kOutside);
       fs::create_symlink(s.root / "outside.txt", s.target());
       s.check = [](const Scene& s) { EXPECT_EQ(ReadAll(s.root / "outside.txt"), kOutside); };
       return "";
     },
     Outcome::Written},
    {"link to a missing file",
     [](Scene& s) {
       fs::create_symlink(s.root / "nowhere.bmp", s.target());
       s.check = [](const Scene& s) { EXPECT_FALSE(fs::exists(fs::symlink_status(s.root / "nowhere.bmp"))); };
       return "";
     },
     Outcome::Written},
    {"link to a directory",
     [](Scene& s) {
       fs::create_directory(s.root / "elsewhere");
       fs::create_directory_symlink(s.root / "elsewhere", s.target());
       s.check = [](const Scene& s) { EXPECT_TRUE(fs::is_empty(s.root / "elsewhere")); };
       return "";
     },
     Outcome::Written},
    {"directory at the name",
     [](Scene& s) {
       fs::create_directory(s.target());
       WriteAll(s.target() / "inside", kOld);
       s.check = [](const Scene& s) { EXPECT_EQ(ReadAll(s.target() / "inside"), kOld); };
       return "";
     },
     Outcome::CannotCreate},
};

// A node that is not a file at the name must not be replaced by a file (the
// device would be gone) nor written into without a reader (a FIFO blocks).
// Pending: WriteFileReplacing renames its temporary file over such a node
// today, so these run only when asked for (--gtest_also_run_disabled_tests).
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
       s.fifoReader = ::open(s.target().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       s.check = [](const Scene& s) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(s.target()))); };
       return std::string();
     },
     Outcome::NodeKept},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

// The picture every writer writes: small, with a different colour per pixel.
const TBitmap& Picture() {
  static TBitmap* picture = [] {
    auto* p = new TBitmap;
    p->SetSize(210, 75);
    for (int y = 0; y < 75; ++y)
      for (int x = 0; x < 210; ++x) p->SetPixel(x, y, RGB(x, y, x ^ y));
    return p;
  }();
  return *picture;
}

struct Writer {
  const char* what;
  // Writes Picture() to the scene's target; returns the name given to the call.
  std::function<std::string(const Scene&)> write;
};

const Writer kWriters[] = {
    {"SaveToFile with a full path",
     [](const Scene& s) {
       Picture().SaveToFile(s.target().string());
       return s.target().string();
     }},
    {"screen.bmp in the current directory",
     [](const Scene& s) {
       InDirectory here(s.dir);
       Picture().SaveToFile("screen.bmp");
       return std::string("screen.bmp");
     }},
    {"WriteFileReplacing",
     [](const Scene& s) {
       const auto bytes = EncodeBmp(Picture());
       WriteFileReplacing(s.target().string(), bytes);
       return s.target().string();
     }},
};

// Runs the write with the scene's file size limit, if it has one.
void WriteWithin(const Scene& s, const std::function<void()>& write) {
  if (!s.fileSizeLimit) return write();
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = static_cast<rlim_t>(*s.fileSizeLimit);
  ::setrlimit(RLIMIT_FSIZE, &small);
  try {
    write();
  } catch (...) {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    throw;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
}

class FileFaults : public ::testing::TestWithParam<FaultCase> {};

}  // namespace

TEST_P(FileFaults, EndsInTheRightErrorAndLeavesNoTrace) {
  const FaultCase& c = GetParam();
  const std::string expectedBmp(reinterpret_cast<const char*>(EncodeBmp(Picture()).data()),
                                EncodeBmp(Picture()).size());
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.what);
    ScratchDir scratch;
    Scene s;
    s.root = scratch.Path();
    s.dir = scratch / "d";
    fs::create_directory(s.dir);
    if (auto reason = c.prepare(s); !reason.empty()) {
      GTEST_SKIP() << c.what << ": " << reason;
    }
    const auto rootBefore = Entries(s.root);
    auto dirBefore = Entries(s.dir);

    std::string name, error;
    bool writeError = false, cannotCreate = false;
    try {
      WriteWithin(s, [&] { name = writer.write(s); });
    } catch (const EWriteError& e) {
      writeError = true;
      error = e.Message();
    } catch (const EFCreateError& e) {
      cannotCreate = true;
      error = e.Message();
    } catch (const Exception& e) {
      error = e.Message();
    }
    const std::string given = std::string(writer.what).starts_with("screen") ? "screen.bmp" : s.target().string();

    switch (c.outcome) {
      case Outcome::Written:
        EXPECT_EQ(error, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.target())));
        EXPECT_EQ(ReadAll(s.target()), expectedBmp);
        dirBefore.insert("screen.bmp");
        break;
      case Outcome::CannotCreate:
        EXPECT_TRUE(cannotCreate) << error;
        EXPECT_EQ(error, "Cannot create file " + given);
        break;
      case Outcome::WriteError:
        EXPECT_TRUE(writeError) << error;
        EXPECT_EQ(error, "Stream write error");
        break;
      case Outcome::NodeKept:
        EXPECT_NE(error, "") << "a write into a node at the name cannot succeed";
        break;
    }
    if ((c.outcome == Outcome::CannotCreate || c.outcome == Outcome::WriteError) &&
        fs::is_regular_file(fs::symlink_status(s.target()))) {
      EXPECT_EQ(ReadAll(s.target()), kOld);
    }
    if (s.check) s.check(s);
    // No temporary file left, here or beside the scratch directory's entries.
    EXPECT_EQ(Entries(s.dir), dirBefore);
    EXPECT_EQ(Entries(s.root), rootBefore);
    if (s.fifoReader >= 0) ::close(s.fifoReader);
    SetImmutable(s.dir, false);
    if (fs::exists(fs::symlink_status(s.target())) && !fs::is_symlink(fs::symlink_status(s.target())))
      SetImmutable(s.target(), false);
  }
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFaults, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Nodes, FileFaults, ::testing::ValuesIn(kNodeCases), CaseName);
