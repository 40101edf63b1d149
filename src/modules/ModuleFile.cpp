// SPDX-License-Identifier: Apache-2.0
// A module's file checked for its kind and for the size its ELF headers give.
#include "modules/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace modules {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a directory";
  return "not a regular file";
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// All of size bytes at offset, or false.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n, size -= static_cast<std::size_t>(n), offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::string CutShort(const std::string& path, std::uint64_t size, std::uint64_t needed) {
  return path + " is cut short: " + std::to_string(size) + " bytes, where its headers need " + std::to_string(needed) +
         " (a damaged install)";
}

}  // namespace

std::string ModuleFileProblem(const std::string& path) {
  // Without blocking, so that a FIFO is seen for what it is rather than waited on.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return {};
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return path + " is " + KindOf(st.st_mode) + ", not a module's file";
  const auto size = static_cast<std::uint64_t>(st.st_size);

  ElfW(Ehdr) header{};
  if (size < sizeof header) {
    if (size >= SELFMAG && ReadAt(file.fd, &header, SELFMAG, 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0)
      return CutShort(path, size, sizeof header);
    return {};
  }
  if (!ReadAt(file.fd, &header, sizeof header, 0)) return path + ": " + std::strerror(errno ? errno : EIO);
  const bool native = std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                      header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
                      header.e_phentsize == sizeof(ElfW(Phdr));
  if (!native) return {};  // the loader names what is wrong with it

  std::uint64_t needed = header.e_phoff + std::uint64_t{header.e_phnum} * header.e_phentsize;
  if (header.e_shoff != 0)
    needed = std::max(needed, header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize);
  if (needed > size) return CutShort(path, size, needed);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!segments.empty() && !ReadAt(file.fd, segments.data(), segments.size() * sizeof segments[0], header.e_phoff))
    return path + ": " + std::strerror(errno ? errno : EIO);
  for (const auto& segment : segments)
    if (segment.p_type != PT_NULL) needed = std::max<std::uint64_t>(needed, segment.p_offset + segment.p_filesz);
  if (needed > size) return CutShort(path, size, needed);
  return {};
}

}  // namespace modules
