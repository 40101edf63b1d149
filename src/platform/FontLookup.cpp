// Family names to face files: a small fontconfig configuration first, the full one when it cannot answer for sure.
#include "FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadText(const std::string& path) {
  std::string text;
  std::ifstream in(path, std::ios::binary);
  char chunk[16384];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The rule files of an included folder that can put another family in place
// of the one asked for: the metric-compatible aliases, then the user's own
// and the local files, in the order the full configuration reads them.
constexpr const char* kRenamingRules[] = {"30-metric-aliases.conf", "50-user.conf", "51-local.conf"};

std::string WithoutComments(const std::string& text) {
  std::string kept;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("<!--", from)) != std::string::npos;) {
    kept.append(text, from, at - from);
    const std::size_t end = text.find("-->", at + 4);
    if (end == std::string::npos) return kept;
    from = end + 3;
  }
  return kept.append(text, from, std::string::npos);
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// An element of a configuration file: its attributes, its content (trimmed) and all of it.
struct Element {
  std::string_view attributes, content, whole;
};

// The elements called name in text, in order (one such element never holds another).
std::vector<Element> ElementsNamed(std::string_view text, std::string_view name) {
  std::vector<Element> found;
  const std::string open = "<" + std::string(name), close = "</" + std::string(name);
  for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
    const std::size_t afterName = at + open.size();
    const std::size_t tagEnd = text.find('>', afterName);
    if (tagEnd == std::string_view::npos) break;
    const char next = text[afterName];
    if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
    if (text[tagEnd - 1] == '/') {
      found.push_back({text.substr(afterName, tagEnd - 1 - afterName), {}, text.substr(at, tagEnd + 1 - at)});
      continue;
    }
    const std::size_t closeAt = text.find(close, tagEnd);
    const std::size_t closeEnd = closeAt == std::string_view::npos ? closeAt : text.find('>', closeAt);
    if (closeEnd == std::string_view::npos) break;
    found.push_back({text.substr(afterName, tagEnd - afterName), Trimmed(text.substr(tagEnd + 1, closeAt - tagEnd - 1)),
                     text.substr(at, closeEnd + 1 - at)});
    at = closeEnd;
  }
  return found;
}

// The small configuration's text, from the main configuration file at
// mainPath: its font and cache folders and font selections as they stand,
// and from the folders it includes, the renaming rules; the folders' other
// rule files and the files it includes by name go to leftOut. Empty when the
// file holds something this reading does not follow (folders relative to the
// file, a reset of the folders, no font folder, includes from the home
// folder); the full configuration answers then.
std::string QuickConfigText(const std::string& mainPath, std::vector<std::string>& leftOut) {
  const std::string text = WithoutComments(ReadText(mainPath));
  if (text.find("<reset-dirs") != std::string::npos) return {};

  if (ElementsNamed(text, "dir").empty()) return {};
  std::string quick = "<fontconfig>";
  for (const char* name : {"dir", "cachedir"}) {
    for (const Element& e : ElementsNamed(text, name)) {
      const bool fromHome = e.attributes.find("prefix=\"xdg\"") != std::string_view::npos;
      const bool plain = e.attributes.find("prefix") == std::string_view::npos && !e.content.empty() &&
                         (e.content.front() == '/' || e.content.front() == '~');
      if (!fromHome && !plain) return {};
      quick += e.whole;
    }
  }
  for (const Element& e : ElementsNamed(text, "selectfont")) quick += e.whole;

  for (const Element& e : ElementsNamed(text, "include")) {
    if (e.content.empty() || e.content.front() == '~' || e.attributes.find("prefix") != std::string_view::npos)
      return {};
    std::string place(e.content);
    if (place.front() != '/') place = FolderOf(mainPath) + "/" + place;
    if (IsFile(place)) leftOut.push_back(place);
    if (!IsFolder(place)) continue;
    for (const char* rules : kRenamingRules) {
      const std::string file = place + "/" + rules;
      if (IsFile(file)) quick += "<include ignore_missing=\"yes\">" + file + "</include>";
    }
    // As fontconfig reads a folder: the files named with a leading digit and ending in .conf.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
      const std::filesystem::path& entry = it->path();
      const std::string name = entry.filename().string();
      if (name.empty() || name[0] < '0' || name[0] > '9' || !name.ends_with(".conf")) continue;
      if (std::find(std::begin(kRenamingRules), std::end(kRenamingRules), name) == std::end(kRenamingRules))
        leftOut.push_back(entry.string());
    }
  }
  return quick + "</fontconfig>";
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The small configuration (null when it cannot stand in for the full one)
// and the rule files that it leaves out.
struct QuickLookup {
  ConfigPtr config;
  std::vector<std::string> leftOut;
};

QuickLookup MakeQuickLookup() {
  QuickLookup quick;
  if (std::getenv("FONTCONFIG_SYSROOT")) return quick;
  ConfigPtr config(FcConfigCreate());
  if (!config) return quick;
  // Asked of this configuration, not of the default one, which would load it all.
  FcChar8* main = FcConfigGetFilename(config.get(), nullptr);
  if (!main) return quick;
  const std::string mainPath = reinterpret_cast<const char*>(main);
  FcStrFree(main);
  const std::string text = QuickConfigText(mainPath, quick.leftOut);
  if (text.empty() ||
      !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) ||
      !FcConfigBuildFonts(config.get()))
    return quick;
  quick.config = std::move(config);
  return quick;
}

// The pattern fontconfig matches for the family under config (null: the
// default, full configuration), after its substitutions.
PatternPtr PatternFor(FcConfig* config, const std::string& family) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

PatternPtr Match(FcConfig* config, FcPattern* pattern) {
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(config, pattern, &result));
}

std::optional<FontFile> FileOf(FcPattern* match) {
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file || !*file) return std::nullopt;
  FontFile found{reinterpret_cast<const char*>(file), 0, {}};
  FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
    found.family = reinterpret_cast<const char*>(family);
  return found;
}

// Family names as fontconfig compares them: without case and blanks.
std::string FamilyKey(std::string_view name) {
  std::string key(name.size(), '\0');
  std::size_t n = 0;
  for (const char c : name) {  // without branches: it runs over whole rule files
    key[n] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    n += c != ' ';
  }
  key.resize(n);
  return key;
}

std::string FamilyKey(const FcChar8* name) { return FamilyKey(std::string_view(reinterpret_cast<const char*>(name))); }

// The pattern's families up to the first that the matched face has, or
// nothing when the face has none of them (then the small configuration fell
// back on a face of its own choosing, where the full one has rules for
// generic families and languages that it lacks). Only scalable faces count.
std::vector<std::string> FamiliesUpToMatch(FcPattern* match, FcPattern* pattern) {
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return {};
  std::vector<std::string> has;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) has.push_back(FamilyKey(name));
  std::vector<std::string> upTo;
  for (int j = 0; FcPatternGetString(pattern, FC_FAMILY, j, &name) == FcResultMatch; ++j) {
    upTo.push_back(FamilyKey(name));
    if (std::find(has.begin(), has.end(), upTo.back()) != has.end()) return upTo;
  }
  return {};
}

bool NamesOneOf(std::string_view text, const char* element, const std::vector<std::string>& families) {
  for (const Element& e : ElementsNamed(text, element))
    if (std::find(families.begin(), families.end(), FamilyKey(e.content)) != families.end()) return true;
  return false;
}

// Whether a font selection could refuse a scalable face: any but the common
// refusal of bitmap faces, which a scalable match never meets.
bool MayRefuseScalable(std::string_view text) {
  for (const Element& selection : ElementsNamed(text, "selectfont"))
    for (const Element& refusal : ElementsNamed(selection.content, "rejectfont")) {
      std::string squeezed;
      for (const char c : refusal.content)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') squeezed += c;
      if (squeezed != R"(<pattern><pateltname="scalable"><bool>false</bool></patelt></pattern>)") return true;
    }
  return false;
}

// Whether a rule file left out of the small configuration could put a family
// ahead of the matched one (an alias of one of those families that prefers
// or accepts others, a rule that tests for one of them and edits the family)
// or refuse the matched face.
bool OverruledElsewhere(const std::vector<std::string>& leftOut, const std::vector<std::string>& families) {
  for (const std::string& file : leftOut) {
    const std::string text = WithoutComments(ReadText(file));
    if (MayRefuseScalable(text)) return true;
    const std::string key = FamilyKey(text);  // most files never name these families: skip them at once
    if (std::none_of(families.begin(), families.end(),
                     [&](const std::string& f) { return key.find(f) != std::string::npos; }))
      continue;
    for (const Element& alias : ElementsNamed(text, "alias")) {
      // The aliased families come first, then what to put before, after or at the end of them.
      const std::string_view& c = alias.content;
      const std::size_t others = std::min({c.find("<prefer"), c.find("<accept"), c.find("<default")});
      const bool putsAhead = c.find("<prefer") != std::string_view::npos || c.find("<accept") != std::string_view::npos;
      if (putsAhead && NamesOneOf(c.substr(0, others), "family", families)) return true;
    }
    for (const Element& rule : ElementsNamed(text, "match")) {
      if (rule.attributes.find("target=\"font\"") != std::string_view::npos ||
          rule.attributes.find("target=\"scan\"") != std::string_view::npos ||
          rule.content.find("name=\"family\"") == std::string_view::npos)
        continue;
      for (const Element& test : ElementsNamed(rule.content, "test"))
        if (test.attributes.find("name=\"family\"") != std::string_view::npos &&
            NamesOneOf(test.content, "string", families))
          return true;
    }
  }
  return false;
}

std::optional<FontFile> Lookup(const QuickLookup& quick, const std::string& family) {
  if (quick.config) {
    if (PatternPtr pattern = PatternFor(quick.config.get(), family)) {
      PatternPtr match = Match(quick.config.get(), pattern.get());
      if (match) {
        const std::vector<std::string> families = FamiliesUpToMatch(match.get(), pattern.get());
        if (!families.empty() && !OverruledElsewhere(quick.leftOut, families)) return FileOf(match.get());
      }
    }
  }
  PatternPtr pattern = PatternFor(nullptr, family);
  if (!pattern) return std::nullopt;
  PatternPtr match = Match(nullptr, pattern.get());
  return FileOf(match.get());
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family) {
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  // Built once and kept for the process, as fontconfig keeps its default one;
  // each family is looked up once.
  static QuickLookup* quick = new QuickLookup(MakeQuickLookup());
  static auto* found = new std::map<std::string, std::optional<FontFile>>;
  if (const auto it = found->find(family); it != found->end()) return it->second;
  return found->emplace(family, Lookup(*quick, family)).first->second;
}
