// SPDX-License-Identifier: Apache-2.0
// FindFontFile: the face fontconfig's full configuration picks, on this system and on stand-in systems.
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "platform/FontLookup.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Generic names, metric-compatible names, installed names (OCR-B draws the --gs1 digits), one that
// nothing has, and one that only the bitmap face written below has.
const char* const kFamilies[] = {"Arial",           "Helvetica",   "Times New Roman",     "Courier New",
                                 "Liberation Sans", "DejaVu Sans", "sans-serif",          "Sans",
                                 "monospace",       "OCR-B",       "No Such Family Here", "Quillorin Bitmap"};

// The face picked by a configuration read in full, as fontconfig's own tools do.
std::string FullConfigurationPick(const std::string& family) {
  static FcConfig* full = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(full, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(full, pattern, &result);
  FcPatternDestroy(pattern);
  std::string picked = "none";
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    picked = reinterpret_cast<const char*>(file) + std::string("#") + std::to_string(index);
  }
  if (match) FcPatternDestroy(match);
  return picked;
}

std::string Pick(const std::string& family) {
  const auto found = FindFontFile(family);
  return found ? found->path + "#" + std::to_string(found->index) : "none";
}

// The system configuration's folder, as fontconfig finds it.
fs::path SystemConfigFolder() {
  FcConfig* config = FcConfigCreate();
  FcChar8* main = FcConfigGetFilename(config, nullptr);
  fs::path folder = main ? fs::path(reinterpret_cast<const char*>(main)).parent_path() : fs::path();
  FcStrFree(main);
  FcConfigDestroy(config);
  return folder;
}

// The folder of the family's own face on this system, or nothing when it is not installed.
fs::path FolderOfInstalled(const std::string& family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* faces = FcFontList(nullptr, pattern, wanted);
  fs::path folder;
  FcChar8* file = nullptr;
  if (faces && faces->nfont > 0 && FcPatternGetString(faces->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
    folder = fs::path(reinterpret_cast<const char*>(file)).parent_path();
  if (faces) FcFontSetDestroy(faces);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return folder;
}

// Runs a child test (by default the one below) with FONTCONFIG_FILE=config
// and the user's cache in cacheHome (by default the scratch folder's); its
// picks by family.
std::map<std::string, std::string> PicksUnder(
    const fs::path& config, const fs::path& scratch, fs::path cacheHome = {},
    const std::string& child = "FontLookup.ChildPicksWhatItsFullConfigurationPicks") {
  if (cacheHome.empty()) cacheHome = scratch / "user-cache";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("FONTCONFIG_", 0) != 0 && std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0)
      env.emplace_back(*e);
  env.push_back("FONTCONFIG_FILE=" + config.string());
  env.push_back("XDG_CACHE_HOME=" + cacheHome.string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + child;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  const fs::path out = scratch / "child.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  std::ifstream in(out);
  std::map<std::string, std::string> picks;
  std::string line, all;
  while (std::getline(in, line)) {
    all += line + "\n";
    if (line.rfind("pick\t", 0) != 0) continue;
    const auto tab = line.find('\t', 5);
    picks[line.substr(5, tab - 5)] = line.substr(tab + 1);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << all;
  return picks;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n" << text << "</fontconfig>\n";
}

// A bitmap face (BDF) of one glyph, "0", in a family no other face has.
void WriteBitmapFace(const fs::path& file) {
  std::ofstream(file) << "STARTFONT 2.1\n"
                         "FONT -quillorin-Quillorin Bitmap-Medium-R-Normal--10-100-75-75-C-60-ISO10646-1\n"
                         "SIZE 10 75 75\nFONTBOUNDINGBOX 6 10 0 -2\n"
                         "STARTPROPERTIES 5\nFAMILY_NAME \"Quillorin Bitmap\"\nFONT_ASCENT 8\nFONT_DESCENT 2\n"
                         "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
                         "CHARS 1\nSTARTCHAR zero\nENCODING 48\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 6 10 0 -2\nBITMAP\n"
                         "00\n78\nCC\nCC\nCC\nCC\nCC\n78\n00\n00\nENDCHAR\nENDFONT\n";
}

}  // namespace

TEST(FontLookup, PicksWhatTheFullConfigurationPicks) {
  for (const char* family : kFamilies) {
    SCOPED_TRACE(family);
    EXPECT_EQ(Pick(family), FullConfigurationPick(family));
  }
}

// Run by the stand-in systems below, each in a process of its own: fontconfig
// reads its configuration once per process. Run on its own, it checks the
// system's configuration in a process where nothing asked fontconfig first.
TEST(FontLookup, ChildPicksWhatItsFullConfigurationPicks) {
  for (const char* family : kFamilies) {
    SCOPED_TRACE(family);
    const std::string picked = Pick(family);
    EXPECT_EQ(picked, FullConfigurationPick(family));
    std::cout << "pick\t" << family << "\t" << picked << "\n";
  }
}

// The same without the comparison: what a process picks, from the cache or not.
TEST(FontLookup, DISABLED_ChildTellsWhatItPicks) {
  for (const char* family : kFamilies) std::cout << "pick\t" << family << "\t" << Pick(family) << "\n";
}

TEST(FontLookup, StandInSystemsGetWhatTheirFullConfigurationPicks) {
  const fs::path system = SystemConfigFolder();
  const fs::path aliases = system / "conf.d" / "30-metric-aliases.conf";
  const fs::path dejavu = FolderOfInstalled("DejaVu Sans");
  const fs::path liberation = FolderOfInstalled("Liberation Sans");
  if (!fs::exists(aliases) || dejavu.empty() || liberation.empty() || dejavu == liberation)
    GTEST_SKIP() << "needs the system's metric aliases and DejaVu and Liberation in folders of their own";

  ScratchDir scratch;
  const std::string cache = "<cachedir>" + (scratch / "cache").string() + "</cachedir>\n";
  const std::string both = "<dir>" + dejavu.string() + "</dir>\n<dir>" + liberation.string() + "</dir>\n";
  // Rules of a private folder: the system's aliases, and the user's own choice for one family.
  fs::create_directories(scratch / "conf.d");
  fs::copy_file(aliases, scratch / "conf.d" / "30-metric-aliases.conf");
  Write(scratch / "conf.d" / "50-user.conf",
        "<alias binding=\"strong\"><family>Arial</family><prefer><family>DejaVu Sans</family></prefer></alias>\n");

  // Another: the aliases, and the user's aliases that go on from them, one
  // after the alias that would need it (so never applying), one written with
  // an entity, as fontconfig reads it.
  fs::create_directories(scratch / "chained.d");
  fs::copy_file(aliases, scratch / "chained.d" / "30-metric-aliases.conf");
  Write(scratch / "chained.d" / "50-user.conf",
        "<alias binding=\"strong\"><family>Liberation Sans</family><prefer><family>DejaVu Sans</family></prefer>"
        "</alias>\n"
        "<alias><family>Chain End</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>\n"
        "<alias><family>Courier New</family><prefer><family>Chain End</family></prefer></alias>\n"
        "<alias><family>Times&#32;New Roman</family><prefer><family>DejaVu Sans</family></prefer></alias>\n");

  // Another folder: the aliases, and a rule file that refuses Liberation's faces.
  fs::create_directories(scratch / "refusing.d");
  fs::copy_file(aliases, scratch / "refusing.d" / "30-metric-aliases.conf");
  Write(scratch / "refusing.d" / "60-no-liberation.conf",
        "<selectfont><rejectfont><glob>" + liberation.string() + "/*</glob></rejectfont></selectfont>\n");
  // A folder with the metric-compatible aliases alone.
  fs::create_directories(scratch / "aliases.d");
  fs::copy_file(aliases, scratch / "aliases.d" / "30-metric-aliases.conf");
  // A folder of bitmap faces only, and one with the common rule that refuses bitmap faces.
  fs::create_directories(scratch / "bitmap");
  WriteBitmapFace(scratch / "bitmap" / "QuillorinBitmap.bdf");
  fs::create_directories(scratch / "no-bitmaps.d");
  Write(scratch / "no-bitmaps.d" / "70-no-bitmaps.conf",
        "<selectfont><rejectfont><pattern><patelt name=\"scalable\"><bool>false</bool></patelt></pattern>"
        "</rejectfont></selectfont>\n");
  Write(scratch / "prefer-dejavu.conf",
        "<alias binding=\"strong\"><family>Liberation Sans</family>"
        "<prefer><family>DejaVu Sans</family></prefer></alias>\n");

  struct StandIn {
    const char* name;
    std::string config;
    fs::path arialFolder;  // where Arial's face must come from
  } standIns[] = {
      // Only DejaVu installed, the system's rules: no stand-in for Arial, so the full configuration decides.
      {"only DejaVu",
       "<dir>" + dejavu.string() + "</dir>\n" + cache + "<include>" + (system / "conf.d").string() + "</include>\n",
       dejavu},
      // Both installed, but no rules at all: nothing names a stand-in.
      {"no rules", both + cache, {}},
      // Both installed, and the user prefers DejaVu Sans for Arial.
      {"user's choice", both + cache + "<include>" + (scratch / "conf.d").string() + "</include>\n", dejavu},
      // Both installed, and the user's aliases go on from the metric-compatible ones.
      {"chained aliases", both + cache + "<include>" + (scratch / "chained.d").string() + "</include>\n", dejavu},
      // Both installed, and a file named in the configuration prefers DejaVu Sans even to Liberation Sans.
      {"rules in a named file",
       both + cache + "<include>" + (scratch / "prefer-dejavu.conf").string() + "</include>\n",
       {}},
      // Both installed, the aliases, and Liberation refused by a rule file the small configuration leaves out.
      {"refused faces", both + cache + "<include>" + (scratch / "refusing.d").string() + "</include>\n", dejavu},
      // Liberation's folder named, then the folders reset, then DejaVu's: Liberation is not there to stand in.
      {"folders reset",
       "<dir>" + liberation.string() + "</dir>\n<reset-dirs/>\n<dir>" + dejavu.string() + "</dir>\n" + cache +
           "<include>" + (scratch / "aliases.d").string() + "</include>\n",
       dejavu},
      // Only a bitmap face, and a rule file that refuses bitmap faces: nothing is left to draw with.
      {"bitmap faces refused",
       "<dir>" + (scratch / "bitmap").string() + "</dir>\n" + cache + "<include>" +
           (scratch / "no-bitmaps.d").string() + "</include>\n",
       {}},
      // Both installed, the aliases only: Liberation stands in for Arial.
      {"aliases",
       both + cache + "<include>" + (scratch / "conf.d" / "30-metric-aliases.conf").string() + "</include>\n",
       liberation},
  };
  for (const StandIn& s : standIns) {
    SCOPED_TRACE(s.name);
    const fs::path config = scratch / "fonts.conf";
    Write(config, s.config);
    const auto picks = PicksUnder(config, scratch.path());
    ASSERT_EQ(picks.size(), std::size(kFamilies));
    if (!s.arialFolder.empty()) {
      EXPECT_EQ(fs::path(picks.at("Arial")).parent_path(), s.arialFolder) << picks.at("Arial");
    }
  }
}

namespace {

std::vector<fs::path> CacheFiles(const fs::path& cacheHome) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(cacheHome / "fontconfig", ec))
    if (e.path().filename().string().rfind("quillorin-answers-", 0) == 0) files.push_back(e.path());
  return files;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Replace(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string FileOfPick(const std::string& pick) { return pick.substr(0, pick.rfind('#')); }

}  // namespace

// Each system keeps its answers in its user's cache; after a change to a
// rule file, a font folder or the cache itself, a process picks what the full
// configuration picks, not what was kept.
TEST(FontLookup, KeptAnswersGiveWayToEveryChange) {
  const fs::path aliases = SystemConfigFolder() / "conf.d" / "30-metric-aliases.conf";
  const std::string dejavuFace = FileOfPick(FullConfigurationPick("DejaVu Sans"));
  const std::string liberationFace = FileOfPick(FullConfigurationPick("Liberation Sans"));
  if (!fs::exists(aliases) || dejavuFace == "none" || liberationFace == "none" || dejavuFace == liberationFace)
    GTEST_SKIP() << "needs the system's metric aliases, DejaVu Sans and Liberation Sans";
  const fs::path dejavu = fs::path(dejavuFace).filename(), liberation = fs::path(liberationFace).filename();

  ScratchDir scratch;
  struct System {
    const char* name;
    bool withLiberation;
    std::function<void(const fs::path& root)> change;
    const char* arialAfter;  // the face Arial gets after the change: "dejavu" or "liberation"
  } systems[] = {
      {"a rule file edited", true,
       [](const fs::path& root) {
         Write(root / "conf.d" / "50-user.conf",
               "<alias binding=\"strong\"><family>Arial</family><prefer><family>DejaVu Sans</family></prefer>"
               "</alias>\n");
       },
       "dejavu"},
      {"a rule file added", true,
       [](const fs::path& root) {
         Write(root / "conf.d" / "60-dejavu.conf",
               "<alias binding=\"strong\"><family>Liberation Sans</family><prefer><family>DejaVu Sans</family>"
               "</prefer></alias>\n");
       },
       "dejavu"},
      {"a font added", false, [&](const fs::path& root) { fs::copy_file(liberationFace, root / "fonts" / liberation); },
       "liberation"},
      {"a font removed", true, [&](const fs::path& root) { fs::remove(root / "fonts" / liberation); }, "dejavu"},
  };
  const auto rootOf = [&](const System& s) { return scratch / s.name; };
  for (const System& s : systems) {
    const fs::path root = rootOf(s);
    fs::create_directories(root / "fonts");
    fs::create_directories(root / "conf.d");
    fs::copy_file(dejavuFace, root / "fonts" / dejavu);
    if (s.withLiberation) fs::copy_file(liberationFace, root / "fonts" / liberation);
    fs::copy_file(aliases, root / "conf.d" / "30-metric-aliases.conf");
    Write(root / "conf.d" / "50-user.conf", "");
    Write(root / "fonts.conf", "<dir>" + (root / "fonts").string() + "</dir>\n<cachedir>" +
                                   (root / "fc-cache").string() + "</cachedir>\n<include>" +
                                   (root / "conf.d").string() + "</include>\n");
  }
  // Answers resting on files changed within the last two seconds are not
  // kept (the file times are too coarse to tell a later change).
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));

  for (const System& s : systems) {
    SCOPED_TRACE(s.name);
    const fs::path root = rootOf(s);
    const auto before = PicksUnder(root / "fonts.conf", root, root / "user-cache");
    ASSERT_EQ(fs::path(before.at("Arial")).filename().string().rfind(s.withLiberation ? "Liberation" : "DejaVu", 0), 0u)
        << before.at("Arial");
    ASSERT_EQ(CacheFiles(root / "user-cache").size(), 1u);
    s.change(root);
    // The child compares its pick with its full configuration's.
    const auto after = PicksUnder(root / "fonts.conf", root, root / "user-cache");
    const std::string expected = std::string(s.arialAfter) == "dejavu" ? "DejaVu" : "Liberation";
    EXPECT_EQ(fs::path(after.at("Arial")).filename().string().rfind(expected, 0), 0u) << after.at("Arial");
  }
}

// A kept answer is taken as it stands (a false one planted here shows it),
// but never from a file cut short, malformed, or not the user's own.
TEST(FontLookup, KeptAnswersAreTrustedOnlyWhole) {
  const fs::path aliases = SystemConfigFolder() / "conf.d" / "30-metric-aliases.conf";
  const std::string dejavuFace = FileOfPick(FullConfigurationPick("DejaVu Sans"));
  const std::string liberationFace = FileOfPick(FullConfigurationPick("Liberation Sans"));
  if (!fs::exists(aliases) || dejavuFace == "none" || liberationFace == "none" || dejavuFace == liberationFace)
    GTEST_SKIP() << "needs the system's metric aliases, DejaVu Sans and Liberation Sans";
  ScratchDir scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "conf.d");
  fs::copy_file(aliases, root / "conf.d" / "30-metric-aliases.conf");
  Write(root / "fonts.conf", "<dir>" + fs::path(dejavuFace).parent_path().string() + "</dir>\n<dir>" +
                                 fs::path(liberationFace).parent_path().string() + "</dir>\n<cachedir>" +
                                 (root / "fc-cache").string() + "</cachedir>\n<include>" + (root / "conf.d").string() +
                                 "</include>\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const auto arial = [&] {
    return FileOfPick(
        PicksUnder(root / "fonts.conf", root, root / "user-cache", "FontLookup.DISABLED_ChildTellsWhatItPicks")
            .at("Arial"));
  };
  ASSERT_EQ(arial(), liberationFace);
  const auto files = CacheFiles(root / "user-cache");
  ASSERT_EQ(files.size(), 1u);
  const fs::path cache = files.front();
  const std::string kept = ReadAll(cache);
  const std::string face = "face Arial " + liberationFace + " ";
  ASSERT_NE(kept.find(face), std::string::npos) << kept;
  std::string planted = kept;
  planted.replace(planted.find(face), face.size(), "face Arial " + dejavuFace + " ");
  Replace(cache, planted);
  EXPECT_EQ(arial(), dejavuFace) << "the kept answer was not used";

  struct Spoiled {
    const char* name;
    std::string text;
  } spoiled[] = {
      {"cut short", planted.substr(0, planted.size() - 4)},
      {"a line added after the end", planted + "face Arial " + dejavuFace + " 0 x\n"},
      {"a field missing",
       [&] {
         std::string t = planted;
         const auto at = t.find("\npath ") + 1;
         return t.erase(t.find(' ', t.find(' ', at + 5) + 1), 2);
       }()},
      {"another version", "quillorin font answers 0" + planted.substr(planted.find('\n'))},
      {"empty", ""},
  };
  for (const Spoiled& s : spoiled) {
    SCOPED_TRACE(s.name);
    Replace(cache, s.text);
    EXPECT_EQ(arial(), liberationFace);
    Replace(cache, planted);  // written anew as the true answer is found again: planted once more
  }
  if (::geteuid() == 0) {
    Replace(cache, planted);
    ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
    EXPECT_EQ(arial(), liberationFace) << "another user's file was trusted";
  }
  Replace(cache, planted);
  fs::permissions(cache, fs::perms::others_write, fs::perm_options::add);
  EXPECT_EQ(arial(), liberationFace) << "a file anyone may write was trusted";
}
