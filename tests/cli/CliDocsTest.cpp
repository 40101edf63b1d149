// SPDX-License-Identifier: Apache-2.0
// The manual page and shell completion made from the option table: every option in them, every value offered one the
// parser takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/Completions.h"
#include "cli/Help.h"
#include "cli/ManualPage.h"
#include "cli/OptionTable.h"
#include "cli/Options.h"
#include "labels/SheetStock.h"

using cli::OptionDef;
using cli::OptionId;
using cli::ValueKind;

namespace {

const OptionDef& Named(std::string_view longName) {
  for (const OptionDef& o : cli::kOptions)
    if (longName == o.longName) return o;
  throw std::invalid_argument("no option --" + std::string(longName));
}

// "bmp, png, svg, pdf or eps" (remarks in brackets left out): the words of a list in prose.
std::set<std::string> ListedWords(std::string text) {
  for (std::size_t at; (at = text.find(" (")) != std::string::npos;) text.erase(at, text.find(')', at) + 1 - at);
  for (std::size_t at; (at = text.find(" or ")) != std::string::npos;) text.replace(at, 4, ", ");
  std::set<std::string> words;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(", ", start), text.size());
    words.insert(text.substr(start, comma - start));
    start = comma + 2;
  }
  return words;
}

TEST(ManualPage, FillsTheTemplateWithEveryOptionOnce) {
  const std::string page =
      cli::ManualPage(".TH X 1 \"Quillorin @PROJECT_VERSION@\"\n@OPTIONS@\n.I @DIR@/x (a@b @c@ @)\n",
                      {{"PROJECT_VERSION", "9.8.7"}, {"DIR", "/usr/lib"}});
  EXPECT_EQ(page.rfind(".TH X 1 \"Quillorin 9.8.7\"\n.SS Output\n", 0), 0u) << page.substr(0, 80);
  EXPECT_TRUE(page.ends_with("\n.I /usr/lib/x (a@b @c@ @)\n")) << page.substr(page.size() - 40);
  for (const OptionDef& o : cli::kOptions) {
    SCOPED_TRACE(o.longName);
    const std::string paragraph = ".TP\n" + cli::ManualHeading(o) + "\n" + cli::ManualText(o.id);
    const std::size_t at = page.find(paragraph);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(page.find(paragraph, at + 1), std::string::npos);
  }
}

TEST(ManualPage, TemplateWithoutTheOptionsLineOrWithAnUnknownValueIsRefused) {
  EXPECT_THROW(cli::ManualPage(".TH X 1\n.\\\" the options go at @OPTIONS@\n", {}), cli::ManualError);
  EXPECT_THROW(cli::ManualPage("", {}), cli::ManualError);
  EXPECT_THROW(cli::ManualPage("@OPTIONS@\n.TH X 1 @VERSION@\n", {{"PROJECT_VERSION", "1"}}), cli::ManualError);
}

TEST(ManualPage, HeadingsShowNamesAndValuesAsRoff) {
  const struct {
    const char* option;
    const char* heading;
  } kCases[] = {
      {"output", R"(.BR \-o ", " \-\-output " \fIFILE\fR")"},
      {"format", R"(.BR \-\-format " \fIFORMAT\fR")"},
      {"invert", R"(.BR \-i ", " \-\-invert)"},
      {"no-validate", R"(.B \-\-no\-validate)"},
      {"print", R"(.BR \-\-print ", " \-\-print=\fIQUEUE\fR)"},
      {"report", R"(.BR \-\-report ", " \-\-report=json)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(cli::ManualHeading(Named(c.option)), c.heading);
  }
}

TEST(Completions, AnOptionHasAValueKindExactlyWhenItTakesAValue) {
  for (const OptionDef& o : cli::kOptions) {
    SCOPED_TRACE(o.longName);
    EXPECT_EQ(cli::ValueKindOf(o.id) != ValueKind::None, o.TakesValue());
    EXPECT_EQ(cli::ValueKindOf(o.id) == ValueKind::Words, !cli::CompletionWords(o.id).empty());
  }
}

// Offered attached (--name=WORD) and, where the value is not optional, as the next argument.
TEST(Completions, EveryWordOfferedIsOneTheParserTakes) {
  for (const OptionDef& o : cli::kOptions) {
    for (const std::string& word : cli::CompletionWords(o.id)) {
      SCOPED_TRACE(std::string("--") + o.longName + " " + word);
      // A transparent background needs a format with transparency, process inks PDF or EPS.
      std::vector<std::string> context{"4370148114997"};
      if (o.id == OptionId::Background) context = {"-o", "x.png", "4370148114997"};
      if (o.id == OptionId::ColorSpace) context = {"-o", "x.pdf", "4370148114997"};
      std::vector<std::string> args{std::string("--") + o.longName + "=" + word};
      args.insert(args.end(), context.begin(), context.end());
      EXPECT_NO_THROW(cli::ParseArguments(args));
      if (o.ValueOptional()) continue;
      args = {std::string("--") + o.longName, word};
      args.insert(args.end(), context.begin(), context.end());
      EXPECT_NO_THROW(cli::ParseArguments(args));
    }
  }
}

// --help lists the values of these options in prose: completion offers
// exactly those. Each case names where in the option's help a list starts
// ("" at the start) and what ends it.
TEST(Completions, OffersTheWordsHelpLists) {
  const struct {
    const char* option;
    std::vector<std::pair<const char*, const char*>> lists;
  } kCases[] = {
      {"format", {{"", ";"}}},
      {"type", {{"", ";"}, {"2D: ", " (see"}}},
      {"color-space", {{"", ":"}}},
      {"dm-shape", {{"datamatrix: ", ""}}},
      {"qr-level", {{"error correction ", ""}}},
      {"with-2d", {{"symbol a ", " (Digital Link)"}}},
      {"digital-link", {{"(default ", ")"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    const OptionDef& o = Named(c.option);
    std::string help = o.help;
    std::replace(help.begin(), help.end(), '\n', ' ');
    std::set<std::string> listed;
    for (const auto& [from, to] : c.lists) {
      const std::size_t start = help.find(from);
      ASSERT_NE(start, std::string::npos) << from;
      const std::size_t begin = start + std::string_view(from).size();
      const std::size_t end = *to == '\0' ? help.size() : help.find(to, begin);
      ASSERT_NE(end, std::string::npos) << to;
      listed.merge(ListedWords(help.substr(begin, end - begin)));
    }
    const std::vector<std::string> words = cli::CompletionWords(o.id);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), listed);
  }
  const std::string help = cli::HelpText();
  const std::size_t colors = help.find("COLOR is #RRGGBB or ");
  ASSERT_NE(colors, std::string::npos);
  for (const std::string& color : cli::CompletionWords(OptionId::BarColor)) {
    SCOPED_TRACE(color);
    EXPECT_NE(help.find(color, colors), std::string::npos);
    EXPECT_TRUE(cli::ParseColor(color).has_value());
  }
}

TEST(Completions, SheetOffersListAndEveryStock) {
  const std::vector<std::string> words = cli::CompletionWords(OptionId::Sheet);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "list");
  EXPECT_NE(std::find(words.begin(), words.end(), "L7160"), words.end());
  EXPECT_NE(std::find(words.begin(), words.end(), "5167"), words.end());
  for (auto word = words.begin() + 1; word != words.end(); ++word) {
    SCOPED_TRACE(*word);
    EXPECT_EQ(labels::ParseSheet(*word).name, *word);
    EXPECT_NE(labels::StockListText().find("\n" + *word + " "), std::string::npos);
  }
}

TEST(Completions, DescriptionsAreOneLineOfTheHelp) {
  for (const OptionDef& o : cli::kOptions) {
    SCOPED_TRACE(o.longName);
    const std::string description = cli::ShortDescription(o);
    EXPECT_GE(description.size(), 9u);
    EXPECT_EQ(description.find('\n'), std::string::npos);
    std::string help = o.help;
    std::replace(help.begin(), help.end(), '\n', ' ');
    EXPECT_EQ(help.rfind(description, 0), 0u);
  }
}

// The shells' own checks run on the installed files (the package stage);
// here, that each script names every option in its own way.
TEST(Completions, EveryScriptNamesEveryOption) {
  const std::string script = cli::BashCompletion(), zsh = cli::ZshCompletion(), fish = cli::FishCompletion();
  // bash: the words it offers where an option goes
  const std::size_t list = script.find("local options='");
  ASSERT_NE(list, std::string::npos);
  const std::size_t start = list + std::string("local options='").size();
  const std::string bash = " " + script.substr(start, script.find('\'', start) - start) + " ";
  for (const OptionDef& o : cli::kOptions) {
    SCOPED_TRACE(o.longName);
    const std::string longName = std::string("--") + o.longName;
    EXPECT_NE(bash.find(" " + longName + " "), std::string::npos);
    const std::string zshLong = longName + (!o.TakesValue() ? "" : o.ValueOptional() ? "=-" : "=");
    EXPECT_NE(zsh.find(zshLong + (o.shortName != 0 ? "}'[" : "[")), std::string::npos);
    EXPECT_NE(fish.find(std::string(" -l ") + o.longName + " "), std::string::npos);
    if (o.shortName == 0) continue;
    const std::string shortName = std::string("-") + o.shortName;
    EXPECT_NE(bash.find(" " + shortName + " "), std::string::npos);
    EXPECT_NE(zsh.find("{" + shortName + (o.TakesValue() ? "+," : ",") + zshLong + "}"), std::string::npos);
    EXPECT_NE(fish.find(std::string(" -s ") + o.shortName + " -l " + o.longName + " "), std::string::npos);
  }
}

}  // namespace
