// SPDX-License-Identifier: Apache-2.0
// Writing a picture file where the file system works against it: a full disk,
// no free inode, a read-only mount, an immutable or read-only entry, a planted
// link, a directory, a device node or a FIFO at the name. Each is tried with
// the three ways the program writes files: SaveToFile with a full path, the
// window's "screen.bmp" in the current directory, and WriteFileReplacing itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

#include "FaultDirs.h"
#include "FaultScenes.h"
#include "platform/Bitmap.h"
#include "platform/BmpFile.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

using namespace faults;

namespace {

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
    FaultDir scratch;
    Scene s;
    s.PlaceIn(scratch.Path());
    if (auto reason = c.prepare(s); !reason.empty()) { GTEST_SKIP() << c.what << ": " << reason; }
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
    } catch (const Exception& e) { error = e.Message(); }
    const std::string given = std::string(writer.what).starts_with("screen") ? "screen.bmp" : s.target().string();

    switch (c.outcome) {
      case Outcome::Written:
        EXPECT_EQ(error, "");
        EXPECT_TRUE(fs::is_regular_file(fs::status(s.target())));  // the file itself or where a link leads
        EXPECT_EQ(ReadAll(s.target()), expectedBmp);
        dirBefore.insert("screen.bmp");
        break;
      case Outcome::IntoNode: EXPECT_EQ(error, ""); break;
      case Outcome::CannotCreate:
        EXPECT_TRUE(cannotCreate) << error;
        EXPECT_EQ(error, "Cannot create file " + given);
        break;
      case Outcome::WriteError:
        EXPECT_TRUE(writeError) << error;
        EXPECT_EQ(error, "Stream write error");
        break;
      case Outcome::NodeKept: EXPECT_NE(error, "") << "a write into a node at the name cannot succeed"; break;
    }
    ExpectAftermath(c, s, dirBefore, rootBefore);
  }
}

std::string NameOf(const ::testing::TestParamInfo<FaultCase>& info) { return CaseName(info.param); }

INSTANTIATE_TEST_SUITE_P(Faults, FileFaults, ::testing::ValuesIn(FaultCases().begin(), FaultCases().end()), NameOf);
INSTANTIATE_TEST_SUITE_P(Nodes, FileFaults, ::testing::ValuesIn(NodeCases().begin(), NodeCases().end()), NameOf);
