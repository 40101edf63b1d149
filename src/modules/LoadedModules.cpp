// SPDX-License-Identifier: Apache-2.0
// The modules loaded with the system's dynamic loader. (On Windows this is
// LoadLibrary and GetProcAddress, with the DLLs beside the program.)
#include "modules/Modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "modules/ModuleFile.h"
#include "platform/SysUtils.h"

namespace modules {
namespace {

// The folder of the running program's file, as the kernel names it: no
// symbolic link, no relative name, nothing the caller's folder or
// environment could steer.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) == path.size())
    throw Exception(std::string("cannot find the program's own folder: ") + std::strerror(errno));
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

// The module's table of functions, checked to be of this program's layout.
// The module is never unloaded: its functions, and the vtables of what it
// hands out, may be in use until the process ends.
template <typename EntryPoints>
const EntryPoints& Load(const char* what, const char* file, const char* symbol, int version) {
  const std::string failure = std::string("cannot load the ") + what + ": ";
  // Only where the program's own package put it, never along a search path.
  // (The program's folder has no links left in it, so ".." is plainly its parent.)
  const std::string path =
      (std::filesystem::path(ProgramFolder()) / QUILLORIN_MODULES_FROM_PROGRAM / file).lexically_normal().string();
  if (const std::string problem = ModuleFileProblem(path); !problem.empty()) throw Exception(failure + problem);
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) throw Exception(failure + ::dlerror());
  using EntryFunction = const EntryPoints* (*)();
  auto entry = reinterpret_cast<EntryFunction>(::dlsym(module, symbol));
  if (!entry) throw Exception(failure + path + " has no " + symbol);
  const EntryPoints* points = entry();
  if (!points || points->version != version)
    throw Exception(failure + path + " belongs to another version of the program");
  return *points;
}

}  // namespace

const ReaderEntryPoints& Reader() {
  static const ReaderEntryPoints& points =
      Load<ReaderEntryPoints>("barcode reader", kReaderModuleFile, kReaderEntryPointsSymbol, kReaderModuleVersion);
  return points;
}

const VectorEntryPoints& Vector() {
  static const VectorEntryPoints& points =
      Load<VectorEntryPoints>("vector renderer", kVectorModuleFile, kVectorEntryPointsSymbol, kVectorModuleVersion);
  return points;
}

}  // namespace modules
