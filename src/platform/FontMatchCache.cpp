// SPDX-License-Identifier: Apache-2.0
// The font answers' cache file: the environment it is for, the stamps of what the answers depend on, the answers.
#include "platform/FontMatchCache.h"

#include <errno.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/FileReplace.h"

extern char** environ;

namespace {

constexpr const char* kFirstLine = "quillorin font answers 1";
constexpr off_t kLargestFile = 1 << 20;
// Files changed this close to the lookup may have changed after fontconfig
// read them (file times are coarse): answers that rest on them are not kept.
constexpr long long kFreshNs = 2'000'000'000;

long long Nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// Bytes that would break a line into fields (blanks, controls, '%') as %XX.
std::string Escaped(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == '%' || u == 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view s) {
  if (s.find('%') == std::string_view::npos) return std::string(s);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t k = i + 1; k <= i + 2; ++k) {
      const char c = s[k];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// A line's fields, up to kMostFields (one more when there are more, so that the count tells).
constexpr std::size_t kMostFields = 9;
struct LineFields {
  std::string_view field[kMostFields + 1];
  std::size_t count = 0;
};

LineFields Fields(std::string_view line) {
  LineFields f;
  for (std::size_t from = 0; from <= line.size() && f.count <= kMostFields;) {
    const std::size_t blank = std::min(line.find(' ', from), line.size());
    f.field[f.count++] = line.substr(from, blank - from);
    from = blank + 1;
  }
  return f;
}

bool ParseNumber(std::string_view field, unsigned long long& value) {
  if (field.empty() || field.size() > 20) return false;
  value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

bool ParseSigned(std::string_view field, long long& value) {
  const bool negative = !field.empty() && field.front() == '-';
  unsigned long long magnitude = 0;
  if (!ParseNumber(negative ? field.substr(1) : field, magnitude) || magnitude > 9'000'000'000'000'000'000ULL)
    return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

// Everything outside the files that fontconfig's answer depends on: who
// asks, as which program (rules may test it), in which language, fontconfig's
// version and every variable it reads.
std::string EnvironmentKey() {
  std::vector<std::string> parts;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    const std::string_view name = v.substr(0, v.find('='));
    if (name.starts_with("FONTCONFIG_") || name.starts_with("FC_") || name == "HOME" || name == "XDG_CACHE_HOME" ||
        name == "XDG_CONFIG_HOME" || name == "XDG_DATA_HOME" || name == "LANG" || name == "LANGUAGE" ||
        name == "LC_ALL" || name == "LC_CTYPE" || name == "LC_MESSAGES")
      parts.emplace_back(v);
  }
  std::sort(parts.begin(), parts.end());
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  // Built by appending: GCC 12 warns falsely about "..." + std::string.
  std::string key = "uid=";
  key += std::to_string(::getuid());
  key += ':';
  key += std::to_string(::geteuid());
  key += " program=";
  key += Escaped(program_invocation_short_name);
  key += " locale=";
  key += Escaped(locale ? locale : "");
  key += " fontconfig=";
  key += std::to_string(FcGetVersion());
  for (const std::string& p : parts) {
    key += ' ';
    key += Escaped(p);
  }
  return key;
}

std::uint64_t Fnv1a(std::string_view s) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return h;
}

// The user's cache folder for fontconfig, as fontconfig finds it; "" where there is none.
std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/fontconfig";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/fontconfig";
  return {};
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string WithoutComments(std::string_view text) {
  std::string kept;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("<!--", from)) != std::string_view::npos;) {
    kept.append(text.substr(from, at - from));
    const std::size_t end = text.find("-->", at + 4);
    if (end == std::string_view::npos) return kept;
    from = end + 3;
  }
  kept.append(text.substr(from));
  return kept;
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Attribute(std::string_view attributes, std::string_view name) {
  const std::string key = std::string(name) + "=";
  const std::size_t at = attributes.find(key);
  if (at == std::string_view::npos || at + key.size() >= attributes.size()) return {};
  const char quote = attributes[at + key.size()];
  const std::size_t end = attributes.find(quote, at + key.size() + 1);
  if (end == std::string_view::npos) return {};
  return std::string(attributes.substr(at + key.size() + 1, end - at - key.size() - 1));
}

// The names a configuration file includes, as fontconfig resolves them
// (several places for a name looked up along the configuration path); false
// where a name is written in a way not followed here.
bool IncludedNames(const std::string& file, std::vector<std::string>& names) {
  const std::string text = WithoutComments(ReadText(file));
  const char* home = std::getenv("HOME");
  const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
  for (std::size_t at = text.find("<include"); at != std::string::npos; at = text.find("<include", at + 1)) {
    const std::size_t tagEnd = text.find('>', at);
    if (tagEnd == std::string::npos) return false;
    const char next = text[at + 8];
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
    const std::size_t close = text.find("</include>", tagEnd);
    if (close == std::string::npos || text[tagEnd - 1] == '/') return false;
    const std::string_view attributes(text.data() + at + 8, tagEnd - at - 8);
    const std::string name(Trimmed(std::string_view(text).substr(tagEnd + 1, close - tagEnd - 1)));
    if (name.empty() || name.find_first_of("&<") != std::string::npos) return false;
    const std::string prefix = Attribute(attributes, "prefix");
    if (prefix == "xdg") {
      if (xdgConfig && xdgConfig[0] == '/') names.push_back(std::string(xdgConfig) + "/" + name);
      if (home && home[0] == '/') names.push_back(std::string(home) + "/.config/" + name);
    } else if (prefix == "relative") {
      names.push_back(name.front() == '/' ? name : FolderOf(file) + "/" + name);
    } else if (!prefix.empty() && prefix != "default") {
      return false;  // "cwd" depends on where the program runs
    } else if (name.front() == '~') {
      if (home && home[0] == '/') names.push_back(home + name.substr(1));
    } else if (name.front() == '/') {
      names.push_back(name);
    } else {
      names.push_back(FolderOf(file) + "/" + name);
      if (const char* path = std::getenv("FONTCONFIG_PATH")) {
        std::stringstream folders(path);
        for (std::string folder; std::getline(folders, folder, ':');)
          if (!folder.empty()) names.push_back(folder + "/" + name);
      }
    }
    at = close;
  }
  return true;
}

std::vector<std::string> Listed(FcStrList* list) {
  std::vector<std::string> names;
  if (!list) return names;
  while (FcChar8* s = FcStrListNext(list)) names.emplace_back(reinterpret_cast<const char*>(s));
  FcStrListDone(list);
  return names;
}

// Every file and folder the configuration's answers depend on: the
// configuration files and folders read, the names they include that are
// not there, the font folders and their subfolders. Nothing where the
// configuration cannot be followed.
std::optional<std::vector<std::string>> DependedOn(FcConfig* full) {
  std::set<std::string> paths;
  const std::vector<std::string> files = Listed(FcConfigGetConfigFiles(full));
  if (files.empty()) return std::nullopt;
  for (const std::string& file : files) {
    paths.insert(file);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::vector<std::string> included;
    if (!IncludedNames(file, included)) return std::nullopt;
    paths.insert(included.begin(), included.end());
  }
  for (const std::string& folder : Listed(FcConfigGetFontDirs(full))) paths.insert(folder);
  std::vector<std::string> all(paths.begin(), paths.end());
  for (const std::string& p : all)
    if (p.empty() || p.front() != '/') return std::nullopt;
  return all;
}

}  // namespace

PathStamp StampOf(const std::string& path) {
  PathStamp s;
  s.path = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return s;
  s.present = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = static_cast<unsigned long long>(st.st_size);
  s.mode = st.st_mode;
  s.mtimeNs = Nanoseconds(st.st_mtim);
  s.ctimeNs = Nanoseconds(st.st_ctim);
  return s;
}

FontMatchCache FontMatchCache::Load() {
  FontMatchCache cache;
  if (std::getenv("FONTCONFIG_SYSROOT")) return cache;  // names would mean other files
  const std::string folder = CacheFolder();
  if (folder.empty()) return cache;
  cache.environment_ = EnvironmentKey();
  char name[64];
  std::snprintf(name, sizeof name, "/quillorin-answers-%016" PRIx64, Fnv1a(cache.environment_));
  cache.file_ = folder + name;

  const int fd = ::open(cache.file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return cache;
  struct stat st {};
  std::string text;
  // The user's own regular file, that no one else may have written.
  const bool trusted = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                       (st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || st.st_gid == ::getegid()) &&
                       st.st_size <= kLargestFile;
  if (trusted) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  if (!trusted) return cache;

  std::vector<PathStamp> stamps;
  std::map<std::string, std::optional<FontFile>> answers;
  std::string_view rest(text);
  const auto nextLine = [&](std::string_view& line) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;  // a last line without its end is cut short
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kFirstLine) return cache;
  if (!nextLine(line) || line != "environment " + Escaped(cache.environment_)) return cache;
  bool ended = false;
  while (!rest.empty()) {
    if (ended || !nextLine(line)) return cache;  // nothing may follow the end
    const LineFields fields = Fields(line);
    const std::string_view* f = fields.field;
    const std::size_t count = fields.count;
    if (f[0] == "end" && count == 1) {
      ended = true;
    } else if (f[0] == "path" && count == 9) {
      PathStamp s;
      const auto path = Unescaped(f[1]);
      unsigned long long present = 0;
      if (!path || path->empty() || path->front() != '/' || !ParseNumber(f[2], present) || present > 1 ||
          !ParseNumber(f[3], s.device) || !ParseNumber(f[4], s.inode) || !ParseNumber(f[5], s.size) ||
          !ParseNumber(f[6], s.mode) || !ParseSigned(f[7], s.mtimeNs) || !ParseSigned(f[8], s.ctimeNs))
        return cache;
      s.path = *path;
      s.present = present == 1;
      stamps.push_back(std::move(s));
    } else if (f[0] == "face" && count == 5) {
      const auto family = Unescaped(f[1]), path = Unescaped(f[2]), faceFamily = Unescaped(f[4]);
      unsigned long long index = 0;
      if (!family || !path || !faceFamily || path->empty() || path->front() != '/' || !ParseNumber(f[3], index) ||
          index > 0xffff || answers.count(*family))
        return cache;
      answers.emplace(*family, FontFile{*path, static_cast<int>(index), *faceFamily});
    } else if (f[0] == "none" && count == 2) {
      const auto family = Unescaped(f[1]);
      if (!family || answers.count(*family)) return cache;
      answers.emplace(*family, std::nullopt);
    } else {
      return cache;
    }
  }
  if (!ended || stamps.empty()) return cache;
  cache.stamps_ = std::move(stamps);
  cache.answers_ = std::move(answers);
  return cache;
}

bool FontMatchCache::StillStands() {
  if (checked_ == Checked::No) {
    checked_ = Checked::Stands;
    for (const PathStamp& s : stamps_)
      if (StampOf(s.path) != s) {
        checked_ = Checked::Fails;
        break;
      }
    if (checked_ == Checked::Fails) {
      stamps_.clear();
      answers_.clear();
    }
  }
  return checked_ == Checked::Stands && !stamps_.empty();
}

std::optional<std::optional<FontFile>> FontMatchCache::Find(const std::string& family) {
  if (answers_.empty() || !StillStands()) return std::nullopt;
  const auto it = answers_.find(family);
  if (it == answers_.end()) return std::nullopt;
  return it->second;
}

void FontMatchCache::Remember(const std::string& family, const std::optional<FontFile>& answer, FcConfig* full,
                              const timespec& lookupStart) {
  if (file_.empty() || !full) return;
  if (!StillStands()) {
    const auto paths = DependedOn(full);
    if (!paths) return;
    stamps_.clear();
    answers_.clear();
    for (const std::string& p : *paths) stamps_.push_back(StampOf(p));
    checked_ = Checked::Stands;
  }
  if (answer) {
    if (answer->path.empty() || answer->path.front() != '/') return;
    if (std::none_of(stamps_.begin(), stamps_.end(), [&](const PathStamp& s) { return s.path == answer->path; }))
      stamps_.push_back(StampOf(answer->path));
  }
  answers_[family] = answer;

  const long long tooNew = Nanoseconds(lookupStart) - kFreshNs;
  std::string text = std::string(kFirstLine) + "\nenvironment " + Escaped(environment_) + "\n";
  for (const PathStamp& s : stamps_) {
    if (s.present && (s.mtimeNs >= tooNew || s.ctimeNs >= tooNew)) return;
    text += "path " + Escaped(s.path) + " " + (s.present ? "1 " : "0 ") + std::to_string(s.device) + " " +
            std::to_string(s.inode) + " " + std::to_string(s.size) + " " + std::to_string(s.mode) + " " +
            std::to_string(s.mtimeNs) + " " + std::to_string(s.ctimeNs) + "\n";
  }
  for (const auto& [name, found] : answers_) {
    if (found)
      text += "face " + Escaped(name) + " " + Escaped(found->path) + " " + std::to_string(found->index) + " " +
              Escaped(found->family) + "\n";
    else
      text += "none " + Escaped(name) + "\n";
  }
  text += "end\n";

  // The folder as fontconfig would make it, and only if no one else may
  // write in it; a cache that cannot be written is no error.
  const std::string folder = FolderOf(file_);
  ::mkdir(FolderOf(folder).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return;
  // What is not a file of ours (a link, another's file) goes first: the
  // writer would follow a link, and keep another's ownership.
  if (::lstat(file_.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) &&
      ::unlink(file_.c_str()) != 0)
    return;
  try {
    WriteFileReplacing(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception&) {}
}
