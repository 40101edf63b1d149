// Making and checking the output directory, with one message for each way it can fail.
#include "OutputDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Messages.h"

namespace cli {
namespace {

// "" when all is well, else the one message for the user.
std::string PrepareDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create directory " + Printable(dir) + ": " + ec.message();
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use directory " + Printable(dir) + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "cannot use " + Printable(dir) + " as the output directory: it is not a directory";
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return "cannot write to directory " + Printable(dir) + ": " + std::strerror(errno);
  return {};
}

}  // namespace

bool OutputDirectoryReady(const Options& options) {
  if (!options.outDir) return true;
  const std::string problem = PrepareDirectory(*options.outDir);
  if (!problem.empty()) Complain(problem);
  return problem.empty();
}

}  // namespace cli
