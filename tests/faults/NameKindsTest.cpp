// SPDX-License-Identifier: Apache-2.0
// What the file writer does with each kind of thing at the name (files, links, nodes, descriptors), as root and as a
// user.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "FaultDirs.h"
#include "platform/FileReplace.h"
#include "platform/SysUtils.h"

using namespace faults;

namespace {

constexpr uid_t kUser = 65534;      // the unprivileged writer (nobody)
constexpr uid_t kStranger = 12345;  // someone else, who planted a link
const std::string kNew = "the new picture";
const std::string kOldText = "old picture";

// The layout every case starts from: d (writable by all) holds the name,
// t (writable by all) holds what links lead to, shared is sticky and
// world-writable like /tmp. All of it is root's.
struct Place {
  fs::path root, d, t, shared;
  int childStdout = -1;  // becomes the writer's standard output
  int childStdin = -1;   // becomes the writer's standard input
  int readBack = -1;     // where the bytes written into a node arrive
  int listening = -1;    // a socket at the name, accepting
  ~Place() {
    for (int fd : {childStdout, childStdin, readBack, listening})
      if (fd >= 0) ::close(fd);
  }
};

// The writer's result as a line: "written", "cannot create: REASON" or
// "write error: REASON".
std::string WriteAs(std::optional<uid_t> user, const std::string& name, const Place& place) {
  int result[2];
  if (::pipe(result) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(result[0]);
    if (place.childStdout >= 0) ::dup2(place.childStdout, STDOUT_FILENO);
    if (place.childStdin >= 0) ::dup2(place.childStdin, STDIN_FILENO);
    if (user && (::setgroups(0, nullptr) != 0 || ::setresgid(*user, *user, *user) != 0 ||
                 ::setresuid(*user, *user, *user) != 0))
      ::_exit(3);
    std::string line;
    try {
      WriteFileReplacing(name, {reinterpret_cast<const std::uint8_t*>(kNew.data()), kNew.size()});
      line = "written";
    } catch (const EFCreateError& e) {
      line = "cannot create: " + e.Reason();
      if (e.Message() != "Cannot create file " + name) line += " (message: " + e.Message() + ")";
    } catch (const EWriteError& e) {
      line = "write error: " + e.Reason();
      if (e.Message() != "Stream write error") line += " (message: " + e.Message() + ")";
    } catch (const std::exception& e) { line = std::string("other error: ") + e.what(); }
    if (::write(result[1], line.data(), line.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(result[1]);
  std::string line;
  char buf[512];
  for (ssize_t n; (n = ::read(result[0], buf, sizeof buf)) > 0;) line.append(buf, static_cast<std::size_t>(n));
  ::close(result[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the writer ended with status " + std::to_string(status);
  return line;
}

std::string Drain(int fd) {
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode & 07777;
}

uid_t OwnerOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_uid;
}

void Planted(const fs::path& target, const fs::path& link, uid_t owner) {
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
}

void OldFile(const fs::path& p, mode_t mode, uid_t owner = 0) {
  WriteAll(p, kOldText);
  ASSERT_EQ(::chown(p.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(p.c_str(), mode), 0);
}

struct NameKind {
  const char* what;
  // Lays the case out; returns the name to write to.
  std::function<std::string(Place&)> prepare;
  std::string asRoot, asUser;  // the writer's result line
  // Checks afterwards; asUser says who wrote.
  std::function<void(const Place&, bool asUser)> check;
};

const std::string kWritten = "written";
const std::string kLinkRefused =
    "cannot create: it is a symbolic link in a shared sticky directory, owned by another user";

// clang-format off
const NameKind kKinds[] = {
    {"regular file", [](Place& p) { OldFile(p.d / "a.bmp", 0666); return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool asUser) {
       EXPECT_EQ(ReadAll(p.d / "a.bmp"), kNew);
       EXPECT_EQ(ModeOf(p.d / "a.bmp"), 0666u);
       // Root keeps the owner; a user cannot give a file away.
       EXPECT_EQ(OwnerOf(p.d / "a.bmp"), asUser ? kUser : 0u);
     }},
    {"regular file of another user", [](Place& p) { OldFile(p.d / "a.bmp", 0646, kStranger); return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool asUser) {
       EXPECT_EQ(ModeOf(p.d / "a.bmp"), 0646u);
       EXPECT_EQ(OwnerOf(p.d / "a.bmp"), asUser ? kUser : kStranger);
     }},
    {"set-user-ID, set-group-ID file (6777)", [](Place& p) { OldFile(p.d / "a.bmp", 06777); return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) { EXPECT_EQ(ModeOf(p.d / "a.bmp"), 0777u) << "no set-ID picture"; }},
    {"hard link to a set-user-ID program", [](Place& p) {
       OldFile(p.t / "program", 04755);
       fs::create_hard_link(p.t / "program", p.d / "a.bmp");
       fs::permissions(p.d / "a.bmp", fs::perms::others_write, fs::perm_options::add);
       return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       EXPECT_EQ(ModeOf(p.d / "a.bmp") & 06000, 0u);
       EXPECT_EQ(ReadAll(p.t / "program"), kOldText) << "the program itself is untouched";
     }},
    {"root's file (0644) in a folder all may write", [](Place& p) { OldFile(p.d / "a.bmp", 0644); return (p.d / "a.bmp").string(); },
     // The folder would let the user rename over it; the file itself is not the user's to write.
     kWritten, "cannot create: Permission denied",
     [](const Place& p, bool asUser) {
       EXPECT_EQ(ReadAll(p.d / "a.bmp"), asUser ? kOldText : kNew);
       EXPECT_EQ(OwnerOf(p.d / "a.bmp"), 0u);
       EXPECT_EQ(ModeOf(p.d / "a.bmp"), 0644u);
     }},
    {"read-only file (0444)", [](Place& p) { OldFile(p.d / "a.bmp", 0444); return (p.d / "a.bmp").string(); },
     "cannot create: the file is read-only", "cannot create: the file is read-only",
     [](const Place& p, bool) { EXPECT_EQ(ReadAll(p.d / "a.bmp"), kOldText); }},
    {"link to a file", [](Place& p) {
       OldFile(p.t / "target.bmp", 0666);
       fs::create_symlink("../t/target.bmp", p.d / "a.bmp");
       return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       EXPECT_TRUE(fs::is_symlink(p.d / "a.bmp")) << "the link stays a link";
       EXPECT_EQ(ReadAll(p.t / "target.bmp"), kNew);
     }},
    {"chain of two links", [](Place& p) {
       OldFile(p.t / "target.bmp", 0666);
       fs::create_symlink(p.t / "target.bmp", p.t / "middle");
       fs::create_symlink(p.t / "middle", p.d / "a.bmp");
       return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) { EXPECT_EQ(ReadAll(p.t / "target.bmp"), kNew); }},
    {"link to a missing file", [](Place& p) {
       fs::create_symlink(p.t / "missing.bmp", p.d / "a.bmp");
       return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool asUser) {
       EXPECT_TRUE(fs::is_symlink(p.d / "a.bmp"));
       EXPECT_EQ(ReadAll(p.t / "missing.bmp"), kNew);
       EXPECT_EQ(OwnerOf(p.t / "missing.bmp"), asUser ? kUser : 0u);
     }},
    {"link planted in a sticky directory by another user", [](Place& p) {
       OldFile(p.t / "target.bmp", 0666);
       Planted(p.t / "target.bmp", p.shared / "a.bmp", kStranger);
       return (p.shared / "a.bmp").string(); },
     kLinkRefused + " (uid 12345); not followed", kLinkRefused + " (uid 12345); not followed",
     [](const Place& p, bool) {
       EXPECT_EQ(ReadAll(p.t / "target.bmp"), kOldText);
       EXPECT_TRUE(fs::is_symlink(p.shared / "a.bmp"));
     }},
    {"dangling link planted in a sticky directory", [](Place& p) {
       Planted(p.t / "made.bmp", p.shared / "a.bmp", kStranger);
       return (p.shared / "a.bmp").string(); },
     kLinkRefused + " (uid 12345); not followed", kLinkRefused + " (uid 12345); not followed",
     [](const Place& p, bool) { EXPECT_FALSE(fs::exists(fs::symlink_status(p.t / "made.bmp"))); }},
    {"the user's own link in a sticky directory", [](Place& p) {
       OldFile(p.t / "target.bmp", 0666);
       Planted(p.t / "target.bmp", p.shared / "a.bmp", kUser);
       return (p.shared / "a.bmp").string(); },
     // Root is protected from the user's link as the kernel protects it.
     kLinkRefused + " (uid 65534); not followed", kWritten,
     [](const Place& p, bool asUser) { EXPECT_EQ(ReadAll(p.t / "target.bmp"), asUser ? kNew : kOldText); }},
    {"link of the sticky directory's owner", [](Place& p) {
       OldFile(p.t / "target.bmp", 0666);
       Planted(p.t / "target.bmp", p.shared / "a.bmp", 0);
       return (p.shared / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) { EXPECT_EQ(ReadAll(p.t / "target.bmp"), kNew); }},
    {"link to a directory", [](Place& p) {
       fs::create_directory(p.t / "dir");
       fs::create_directory_symlink(p.t / "dir", p.d / "a.bmp");
       return (p.d / "a.bmp").string(); },
     "cannot create: Is a directory", "cannot create: Is a directory",
     [](const Place& p, bool) {
       EXPECT_TRUE(fs::is_empty(p.t / "dir"));
       EXPECT_TRUE(fs::is_symlink(p.d / "a.bmp"));
     }},
    {"directory", [](Place& p) { fs::create_directory(p.d / "a.bmp"); return (p.d / "a.bmp").string(); },
     "cannot create: Is a directory", "cannot create: Is a directory",
     [](const Place& p, bool) { EXPECT_TRUE(fs::is_directory(fs::symlink_status(p.d / "a.bmp"))); }},
    {"character device (null)", [](Place& p) {
       ::mknod((p.d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3));
       ::chmod((p.d / "null").c_str(), 0666);
       return (p.d / "null").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(p.d / "null"))); }},
    {"link to /dev/null", [](Place& p) { fs::create_symlink("/dev/null", p.d / "a.bmp"); return (p.d / "a.bmp").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       EXPECT_TRUE(fs::is_symlink(p.d / "a.bmp"));
       EXPECT_TRUE(fs::is_character_file("/dev/null"));
     }},
    {"character device that is full", [](Place& p) {
       ::mknod((p.d / "full").c_str(), S_IFCHR | 0666, makedev(1, 7));
       ::chmod((p.d / "full").c_str(), 0666);
       return (p.d / "full").string(); },
     "write error: No space left on device", "write error: No space left on device",
     [](const Place& p, bool) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(p.d / "full"))); }},
    {"FIFO with a reader", [](Place& p) {
       ::mkfifo((p.d / "fifo").c_str(), 0666);
       ::chmod((p.d / "fifo").c_str(), 0666);
       p.readBack = ::open((p.d / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       return (p.d / "fifo").string(); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p.d / "fifo")));
       EXPECT_EQ(Drain(p.readBack), kNew);
     }},
    {"socket with a listener", [](Place& p) {
       p.listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
       sockaddr_un a{};
       a.sun_family = AF_UNIX;
       const std::string path = (p.d / "sock").string();
       std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
       ::bind(p.listening, reinterpret_cast<sockaddr*>(&a), sizeof a);
       ::chmod(path.c_str(), 0777);
       ::listen(p.listening, 1);
       return path; },
     kWritten, kWritten,
     [](const Place& p, bool) {
       const int peer = ::accept(p.listening, nullptr, nullptr);
       ASSERT_GE(peer, 0);
       EXPECT_EQ(Drain(peer), kNew);
       ::close(peer);
       EXPECT_TRUE(fs::is_socket(fs::symlink_status(p.d / "sock")));
     }},
    {"/dev/stdout on a pipe", [](Place& p) {
       int pipe[2];
       ::pipe2(pipe, O_CLOEXEC);
       p.childStdout = pipe[1];
       p.readBack = pipe[0];
       return std::string("/dev/stdout"); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       ::close(p.childStdout);
       const_cast<Place&>(p).childStdout = -1;
       EXPECT_EQ(Drain(p.readBack), kNew);
       EXPECT_TRUE(fs::is_symlink("/dev/stdout")) << "the system's link is still a link";
     }},
    {"/proc/self/fd/N of a socket", [](Place& p) {
       int pair[2];
       ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair);  // inherited by the writer
       p.childStdout = pair[0];
       p.readBack = pair[1];
       return "/proc/self/fd/" + std::to_string(pair[0]); },
     kWritten, kWritten,
     [](const Place& p, bool) {
       ::shutdown(p.childStdout, SHUT_WR);
       EXPECT_EQ(Drain(p.readBack), kNew);
     }},
    {"link to the folder /dev/fd/", [](Place& p) {
       // Standard input a file open for writing too: not the descriptor a folder's name stands for.
       OldFile(p.t / "input", 0666);
       p.childStdin = ::open((p.t / "input").c_str(), O_RDWR | O_CLOEXEC);
       fs::create_symlink("/dev/fd/", p.d / "a.bmp");
       return (p.d / "a.bmp").string(); },
     "cannot create: Is a directory", "cannot create: Is a directory",
     [](const Place& p, bool) {
       EXPECT_EQ(ReadAll(p.t / "input"), kOldText);
       EXPECT_TRUE(fs::is_symlink(p.d / "a.bmp"));
     }},
    {"/dev/fd/N not open", [](Place&) { return std::string("/dev/fd/987"); },
     "cannot create: Bad file descriptor", "cannot create: Bad file descriptor",
     [](const Place&, bool) {}},
};
// clang-format on

void PrintTo(const NameKind& k, std::ostream* os) { *os << k.what; }

class NameKinds : public ::testing::TestWithParam<NameKind> {};

std::string NameOf(const ::testing::TestParamInfo<NameKind>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

}  // namespace

TEST_P(NameKinds, AsRootAndAsAUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "the table needs root: it plants nodes and other users' links";
  const NameKind& kind = GetParam();
  for (const bool asUser : {false, true}) {
    SCOPED_TRACE(asUser ? "as an unprivileged user" : "as root");
    FaultDir scratch;
    Place p{scratch.Path(), scratch.Path() / "d", scratch.Path() / "t", scratch.Path() / "shared"};
    ::chmod(p.root.c_str(), 0755);
    for (const auto& [dir, mode] : {std::pair{p.d, 0777}, {p.t, 0777}, {p.shared, 01777}}) {
      fs::create_directory(dir);
      ::chmod(dir.c_str(), static_cast<mode_t>(mode));
    }
    const std::string name = kind.prepare(p);
    const std::string result = WriteAs(asUser ? std::optional<uid_t>(kUser) : std::nullopt, name, p);
    EXPECT_EQ(result, asUser ? kind.asUser : kind.asRoot);
    kind.check(p, asUser);
    for (const fs::path& dir : {p.d, p.t, p.shared})
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().front(), '.') << "temporary name left: " << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Writer, NameKinds, ::testing::ValuesIn(kKinds), NameOf);
