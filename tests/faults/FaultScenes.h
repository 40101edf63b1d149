// SPDX-License-Identifier: Apache-2.0
#pragma once
// The places a picture file is written into where the file system works
// against the writer, shared by the tests of the library's writers and of
// the command-line tool: each prepares a fresh directory and says what a
// write of the picture at the name must end in.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>

#include "FaultDirs.h"

namespace faults {

extern const std::string kOld;      // the old file at the name, where there is one
extern const std::string kOutside;  // the file a planted link points at

// What a write into the scene must end in.
enum class Outcome {
  Written,       // the new picture is at the name
  CannotCreate,  // "Cannot create file <name>", the old file intact
  WriteError,    // "Stream write error", the old file intact
  NodeKept,      // an error; the node at the name is still that node
  IntoNode,      // the picture went into the node at the name, which is still that node
};

struct Scene {
  fs::path root;                    // the scratch directory
  fs::path dir;                     // where the picture is written: root / "d"
  std::string name = "screen.bmp";  // the picture's file name in dir
  fs::path target() const { return dir / name; }
  // Lays the scene out in a scratch directory: the picture goes into root / "d".
  void PlaceIn(const fs::path& scratch) {
    root = scratch;
    dir = scratch / "d";
    fs::create_directory(dir);
  }
  std::optional<off_t> fileSizeLimit;       // for the writing process
  int fifoReader = -1;                      // keeps a write into a FIFO from blocking
  std::function<void(const Scene&)> check;  // scene-specific checks afterwards
  std::set<std::string> rootGains;          // entries of root a written picture adds (a link's target)
  ~Scene();
};

struct FaultCase {
  const char* what;
  // Sets the scene up; "" or the reason this machine cannot.
  std::function<std::string(Scene&)> prepare;
  Outcome outcome;
};

// Faults every writer must survive.
std::span<const FaultCase> FaultCases();
// A node that is not a file at the name (a device, a FIFO): it is written
// straight into, never replaced by a file.
std::span<const FaultCase> NodeCases();

// What every write must leave, whatever its outcome: a refused write kept the
// old file whole, the scene's own checks hold, and the directory and the one
// around it hold what they held before (plus the picture, where it was
// written) and no temporary file.
void ExpectAftermath(const FaultCase& c, const Scene& s, const std::set<std::string>& dirBefore,
                     const std::set<std::string>& rootBefore);

void PrintTo(const FaultCase& c, std::ostream* os);
// A test name made of the case's description.
std::string CaseName(const FaultCase& c);

}  // namespace faults
