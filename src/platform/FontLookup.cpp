// SPDX-License-Identifier: Apache-2.0
// Family names to face files: a small fontconfig configuration first, the full one when it cannot answer for sure.
#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/FontMatchCache.h"

namespace {

// Before any configuration is read: files changed since may have changed
// after fontconfig read them.
const timespec kProcessStart = [] {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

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
  std::string open = "<", close = "</";  // appended to: GCC 12 warns falsely of "<" + name
  open += name;
  close += name;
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

// What the small configuration is made of, read from the main configuration
// file at mainPath: its font and cache folders and font selections as they
// stand (head), and from the folders it includes, the renaming rule files
// (renaming, in order, their rules read once for every family); the
// folders' other rule files and the files it includes by name go to
// leftOut. head is empty when the file holds
// something this reading does not follow (folders relative to the file, a
// reset of the folders, no font folder, includes from the home folder); the
// full configuration answers then.
struct RenamingFile {
  std::string path, rules;  // rules: the text without its comments
};

// A left-out rule file's rules, and their text as a family key.
struct LeftOutRules {
  std::string rules, key;
};

struct QuickParts {
  std::string head;
  std::vector<RenamingFile> renaming;
  std::vector<std::string> leftOut;
  mutable std::vector<LeftOutRules> leftOutRead;  // the files, once a lookup has needed them
};

QuickParts ReadQuickParts(const std::string& mainPath) {
  QuickParts parts;
  std::vector<std::string>& leftOut = parts.leftOut;
  const std::string text = WithoutComments(ReadText(mainPath));
  if (text.find("<reset-dirs") != std::string::npos) return {};

  if (ElementsNamed(text, "dir").empty()) return {};
  std::string quick;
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
      if (IsFile(file)) parts.renaming.push_back({file, WithoutComments(ReadText(file))});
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
  parts.head = std::move(quick);
  return parts;
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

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
// The left-out files' rules, read on the first lookup that needs them (under
// FindFontFile's lock) and kept for the others.
const std::vector<LeftOutRules>& LeftOutRulesOf(const QuickParts& parts) {
  if (parts.leftOutRead.size() != parts.leftOut.size()) {
    parts.leftOutRead.clear();
    for (const std::string& file : parts.leftOut) {
      std::string rules = WithoutComments(ReadText(file));
      std::string key = FamilyKey(rules);
      parts.leftOutRead.push_back({std::move(rules), std::move(key)});
    }
  }
  return parts.leftOutRead;
}

bool OverruledElsewhere(const std::vector<LeftOutRules>& leftOut, const std::vector<std::string>& families) {
  for (const LeftOutRules& file : leftOut) {
    const std::string& text = file.rules;
    if (MayRefuseScalable(text)) return true;
    // Most files never name these families: skip them at once.
    if (std::none_of(families.begin(), families.end(),
                     [&](const std::string& f) { return file.key.find(f) != std::string::npos; }))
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

// An alias: the families it is for, and every family it names. One whose
// names this reading cannot compare as fontconfig does (an entity, a CDATA
// section) counts as always applying, naming whatever it names.
struct Alias {
  std::vector<std::string> tested, named;
  bool always = false;
  std::string_view whole;
};

// text without the elements (as ElementsNamed found them in it).
std::string Without(std::string_view text, const std::vector<Element>& elements) {
  std::string rest;
  std::size_t from = 0;
  for (const Element& e : elements) {
    const auto at = static_cast<std::size_t>(e.whole.data() - text.data());
    rest.append(text.substr(from, at - from));
    from = at + e.whole.size();
  }
  return rest.append(text.substr(from));
}

// The aliases of a rule file that holds nothing else (besides its
// description and the XML around them); nullopt for any other file.
std::optional<std::vector<Alias>> AliasesOnly(std::string_view text) {
  const std::vector<Element> elements = ElementsNamed(text, "alias");
  std::vector<Alias> aliases;
  for (const Element& e : elements) {
    Alias alias;
    alias.whole = e.whole;
    alias.always = e.whole.find('&') != std::string_view::npos || e.whole.find("<![CDATA") != std::string_view::npos;
    const std::string_view& c = e.content;
    const std::size_t others = std::min({c.find("<prefer"), c.find("<accept"), c.find("<default")});
    for (const Element& f : ElementsNamed(c, "family")) {
      const bool tested = static_cast<std::size_t>(f.whole.data() - c.data()) < others;
      (tested ? alias.tested : alias.named).push_back(FamilyKey(f.content));
    }
    alias.named.insert(alias.named.end(), alias.tested.begin(), alias.tested.end());
    aliases.push_back(std::move(alias));
  }
  const std::string outside = Without(text, elements);
  std::string_view left = Trimmed(outside);
  const std::string described = Without(left, ElementsNamed(left, "description"));
  left = Trimmed(described);
  const auto drop = [&](std::string_view start, std::string_view end) {
    if (!left.starts_with(start)) return;
    const std::size_t close = left.find(end);
    if (close != std::string_view::npos) left = Trimmed(left.substr(close + end.size()));
  };
  drop("<?xml", "?>");
  drop("<!DOCTYPE", ">");
  constexpr std::string_view kOpen = "<fontconfig>", kClose = "</fontconfig>";
  if (left.starts_with(kOpen) && left.ends_with(kClose))
    left = Trimmed(left.substr(kOpen.size(), left.size() - kOpen.size() - kClose.size()));
  if (!left.empty()) return std::nullopt;
  return aliases;
}

// Of the aliases, the ones that can apply to the pattern: fontconfig applies
// each rule once, in order, and an alias applies only when the pattern
// already holds one of its families, which only the family asked for or a
// rule applied before can have put there. reachable holds the families that
// can be in the pattern by now, and grows by what these aliases name. So
// every alias that applies is among those kept, and keeping just those, in
// order, leaves the pattern exactly as all of them would.
std::string AliasesThatCanApply(const std::vector<Alias>& aliases, std::vector<std::string>& reachable) {
  const auto reached = [&](const Alias& a) {
    return a.always || std::any_of(a.tested.begin(), a.tested.end(), [&](const std::string& f) {
             return std::find(reachable.begin(), reachable.end(), f) != reachable.end();
           });
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (const Alias& a : aliases) {
      if (!reached(a)) continue;
      for (const std::string& f : a.named)
        if (std::find(reachable.begin(), reachable.end(), f) == reachable.end()) reachable.push_back(f), grew = true;
    }
  }
  std::string kept;
  for (const Alias& a : aliases)
    if (reached(a)) kept += a.whole;
  return kept;
}

// The small configuration's text for the family: the head, then each
// renaming rule file in order; of a file that holds nothing but aliases,
// only those that can apply (the metric-compatible aliases are a long file
// that fontconfig would otherwise read whole at every start). After a file
// taken whole, any family may be in the pattern: the files after it are
// taken whole too.
std::string QuickConfigFor(const QuickParts& parts, const std::string& family) {
  std::string text = "<fontconfig>" + parts.head;
  std::vector<std::string> reachable{FamilyKey(family)};
  bool pruning = true;
  for (const RenamingFile& file : parts.renaming) {
    if (pruning) {
      if (const auto aliases = AliasesOnly(file.rules)) {
        text += AliasesThatCanApply(*aliases, reachable);
        continue;
      }
      pruning = false;
    }
    text += "<include ignore_missing=\"yes\">" + file.path + "</include>";
  }
  return text + "</fontconfig>";
}

// The small configuration for one family; null when there is none.
ConfigPtr QuickConfig(const QuickParts& parts, const std::string& family) {
  if (parts.head.empty()) return nullptr;
  ConfigPtr config(FcConfigCreate());
  if (!config) return nullptr;
  const std::string text = QuickConfigFor(parts, family);
  if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) ||
      !FcConfigBuildFonts(config.get()))
    return nullptr;
  return config;
}

// The main configuration file's parts, read once; empty parts (no small
// configuration) where the full one must always answer.
QuickParts ReadQuickParts() {
  if (std::getenv("FONTCONFIG_SYSROOT")) return {};
  ConfigPtr config(FcConfigCreate());
  if (!config) return {};
  // Asked of this configuration, not of the default one, which would load it all.
  FcChar8* main = FcConfigGetFilename(config.get(), nullptr);
  if (!main) return {};
  const std::string mainPath = reinterpret_cast<const char*>(main);
  FcStrFree(main);
  return ReadQuickParts(mainPath);
}

// The small configuration's answer where it stands for the full one's, else the full one's.
std::optional<FontFile> Lookup(const QuickParts& parts, const std::string& family) {
  if (const ConfigPtr quick = QuickConfig(parts, family)) {
    if (PatternPtr pattern = PatternFor(quick.get(), family)) {
      PatternPtr match = Match(quick.get(), pattern.get());
      if (match) {
        const std::vector<std::string> families = FamiliesUpToMatch(match.get(), pattern.get());
        if (!families.empty() && !OverruledElsewhere(LeftOutRulesOf(parts), families)) return FileOf(match.get());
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
  static auto* found = new std::map<std::string, std::optional<FontFile>>;
  if (const auto it = found->find(family); it != found->end()) return it->second;
  // The answers of earlier processes, while nothing they depend on has changed.
  static auto* cache = new FontMatchCache(FontMatchCache::Load());
  if (const auto kept = cache->Find(family)) return found->emplace(family, *kept).first->second;
  // Read once and kept for the process, as fontconfig keeps its default
  // configuration; each family is looked up once, in a small configuration
  // of its own.
  static const QuickParts* parts = new QuickParts(ReadQuickParts());
  const std::optional<FontFile> answer = Lookup(*parts, family);
  // The cache names the files fontconfig's full configuration reads.
  if (!cache->File().empty()) cache->Remember(family, answer, FcConfigGetCurrent(), kProcessStart);
  return found->emplace(family, answer).first->second;
}
