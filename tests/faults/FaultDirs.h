// SPDX-License-Identifier: Apache-2.0
#pragma once
// Real places where writing a file goes wrong: small and read-only mounts,
// immutable entries, planted links and nodes, and limits on file size. Each
// helper says why it cannot do its job on this machine instead of pretending.
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScratchDir.h"

namespace faults {

namespace fs = std::filesystem;

// A scratch directory whose removal first undoes what the fault scenes do to
// it: mounts in it, immutable flags, removed permissions.
class FaultDir : public ScratchDir {
 public:
  ~FaultDir() override;
  const fs::path& Path() const { return path(); }
};

// Mounting: the first call moves this process into a mount namespace of its
// own, so that nothing mounted here is visible outside or outlives the
// process. Returns "" or the reason mounting is not possible.
std::string MountingUnavailable();
// A tmpfs at dir with the given options ("size=16k", "nr_inodes=3", "ro").
// Returns "" or the reason it failed.
std::string MountTmpfs(const fs::path& dir, const std::string& options);
// Makes dir read-only for everyone, root included (a read-only bind mount).
std::string MountReadOnly(const fs::path& dir);
// Undoes every mount made on paths below dir (innermost first).
void UnmountBelow(const fs::path& dir);

// Sets or clears the immutable flag (as chattr +i does). "" or the reason.
std::string SetImmutable(const fs::path& path, bool on);

// Whether this process is exempt from file permission checks (root).
bool BypassesPermissions();

// The names in dir, "." and ".." left out.
std::set<std::string> Entries(const fs::path& dir);
std::string ReadAll(const fs::path& path);
void WriteAll(const fs::path& path, const std::string& bytes);

// The current directory changed for the lifetime of the object.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path previous_;
};

// A finished child process.
struct RunResult {
  int exitCode = -1;  // -1 if it was killed by a signal
  int signal = 0;
  std::string out, err;
};

struct RunOptions {
  std::optional<std::string> input;            // standard input; none: /dev/null
  std::optional<fs::path> inputFile;           // or a file as standard input
  std::optional<fs::path> outputFile;          // standard output to a file (e.g. /dev/full)
  fs::path workingDirectory;                   // empty: the current one
  std::optional<off_t> fileSizeLimit;          // RLIMIT_FSIZE for the child, SIGXFSZ ignored
  std::vector<std::pair<int, rlim_t>> limits;  // more soft limits for the child (RLIMIT_AS, RLIMIT_STACK)
  bool closeOutput = false;                    // standard output closed, as by >&-
};

// Runs program with args (argv[0] is the program) and collects its output.
RunResult Run(const fs::path& program, const std::vector<std::string>& args, const RunOptions& options = {});

}  // namespace faults
