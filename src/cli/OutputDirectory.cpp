// SPDX-License-Identifier: Apache-2.0
// Making and checking the output directory, with one message for each way it can fail.
#include "cli/OutputDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/Messages.h"
#include "formats/PrintLayout.h"
#include "platform/PlainText.h"
#include "symbol/Gs1Figures.h"

namespace cli {
namespace {

// "" when all is well, else the one message for the user.
std::string PrepareDirectory(const std::string& dir) {
  // A link to a directory that does not exist: mkdir would only say the name
  // exists.
  struct stat link {};
  struct stat target {};
  if (::lstat(dir.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(dir.c_str(), &target) != 0 &&
      errno == ENOENT) {
    std::error_code ec;
    const std::string to = std::filesystem::read_symlink(dir, ec).string();
    return "cannot use " + Shortened(dir) + " as the output directory: it is a symbolic link to " +
           Quoted(to, kNameShown) + ", which does not exist";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create directory " + Shortened(dir) + ": " + ec.message();
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use directory " + Shortened(dir) + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "cannot use " + Shortened(dir) + " as the output directory: it is not a directory";
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return "cannot write to directory " + Shortened(dir) + ": " + std::strerror(errno);
  return {};
}

}  // namespace

bool OutputDirectoryReady(const Options& options) {
  // Where a run first speaks: the note on an --x-dim not met exactly.
  const formats::ModuleSize module = formats::ModuleSizeFor(options, EffectiveFormat(options));
  if (!module.note.empty()) Complain("note: " + module.note);
  // A GS1 symbol outside the range of X GS1 allows at retail is drawn as asked, with a word.
  if (options.gs1 && (module.millimetres < kSmallestX - 1e-9 || module.millimetres > kLargestX + 1e-9)) {
    const double percent = 100 * module.millimetres / kNominalX;
    const double limit = module.millimetres < kSmallestX ? 80 : 200;
    Complain("warning: X = " + FixedApart(module.millimetres, limit * kNominalX / 100, 3) + " mm is " +
             FixedApart(percent, limit, 0) + "% of nominal, outside the 80% to 200% (" + Fixed(kSmallestX, 3) + " to " +
             Fixed(kLargestX, 3) + " mm) GS1 allows for retail symbols");
  }
  if (!options.outDir) return true;
  const std::string problem = PrepareDirectory(*options.outDir);
  if (!problem.empty()) Complain(problem);
  return problem.empty();
}

}  // namespace cli
