// SPDX-License-Identifier: Apache-2.0
// The bash, zsh and fish completion scripts, written from the option table and the value lists.
#include "cli/Completions.h"

#include <cctype>
#include <sstream>
#include <string_view>

#include "formats/Drawing.h"
#include "gs1/DigitalLink.h"
#include "labels/SheetStock.h"
#include "symbol/MatrixCode.h"
#include "symbol/RetailCode.h"

namespace cli {
namespace {

constexpr formats::PictureFormat kFormats[] = {formats::PictureFormat::Bmp, formats::PictureFormat::Png,
                                               formats::PictureFormat::Svg, formats::PictureFormat::Pdf,
                                               formats::PictureFormat::Eps};
constexpr RetailType kTypes[] = {RetailType::Ean13, RetailType::Ean8, RetailType::UpcA,
                                 RetailType::UpcE,  RetailType::Isbn, RetailType::Issn};
constexpr MatrixType kMatrixTypes[] = {MatrixType::DataMatrix, MatrixType::Qr};
// The names ParseColor knows besides #RRGGBB.
constexpr const char* kColorNames[] = {"black", "white", "red", "green", "blue"};

// The stocks of the table, in its order: the first word of each line of
// --sheet list that names a stock.
std::vector<std::string> StockNames() {
  std::vector<std::string> names;
  std::istringstream lines(labels::StockListText());
  for (std::string line; std::getline(lines, line);) {
    const std::string word = line.substr(0, line.find(' '));
    try {
      if (!word.empty() && labels::ParseSheet(word).name == word) names.push_back(word);
    } catch (const labels::SheetError&) {  // the heading, or the custom form's note
    }
  }
  return names;
}

std::string LongName(const OptionDef& o) { return std::string("--") + o.longName; }
std::string ShortName(const OptionDef& o) { return o.shortName != 0 ? std::string("-") + o.shortName : std::string(); }

// A value's kind and words: the key under which bash completes options alike in one branch.
struct ValueClass {
  ValueKind kind;
  std::vector<std::string> words;
  bool operator==(const ValueClass&) const = default;
};

std::string Joined(const std::vector<std::string>& words, std::string_view separator = " ") {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : std::string(separator)) + w;
  return text;
}

// What zsh shows while a value is asked for.
std::string ValueMessage(const OptionDef& o) {
  static constexpr struct {
    const char* valueName;
    const char* message;
  } kMessages[] = {{"FILE", "file"},
                   {"DIR", "directory"},
                   {"COLOR", "colour (#RRGGBB or a name)"},
                   {"N", "number"},
                   {"D", "dots per inch"},
                   {"MM", "millimetres"},
                   {"K", "labels used already"},
                   {"N|NAME", "field number, or the header's name of it"},
                   {"MM|N%", "millimetres, or N% of X"},
                   {"MODE", "colour space"},
                   {"SHAPE", "Data Matrix shape"},
                   {"[=P]", "Digital Link prefix"},
                   {"LEVEL", "error correction"},
                   {"AIS", "element string, e.g. (10)ABC123(17)270101"},
                   {"INK", "spot ink (NAME or NAME:C,M,Y,K)"},
                   {"STOCK", "stock (or WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE])"},
                   {"[=QUEUE]", "CUPS queue"},
                   {"[=json]", "report format"}};
  std::string_view name = o.valueName;
  for (const auto& m : kMessages)
    if (name == m.valueName) return m.message;
  if (name.starts_with("[=")) name = name.substr(2, name.size() - 3);
  std::string message;
  for (char c : name) message += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return message;
}

// ---- bash ----

std::string BashOptionList() {
  std::string list;
  for (const OptionDef& o : kOptions) {
    if (o.shortName != 0) list += ShortName(o) + " ";
    list += LongName(o) + " ";
  }
  list.pop_back();
  return list;
}

// The body of a case branch completing one class of values (prefix: "--name=" when the
// value is in the same word).
std::string BashValues(const ValueClass& values) {
  switch (values.kind) {
    case ValueKind::File:
      return "      compopt -o filenames 2>/dev/null\n"
             "      mapfile -t COMPREPLY < <(compgen -P \"$prefix\" -f -- \"$cur\")\n"
             "      return ;;\n";
    case ValueKind::Directory:
      return "      compopt -o filenames 2>/dev/null\n"
             "      mapfile -t COMPREPLY < <(compgen -P \"$prefix\" -d -- \"$cur\")\n"
             "      return ;;\n";
    case ValueKind::Words: {
      // bash splits a word at ':' too (COMP_WORDBREAKS): a value holding one
      // (a URI) is left to the user.
      std::vector<std::string> words;
      for (const std::string& w : values.words)
        if (w.find(':') == std::string::npos) words.push_back(w);
      if (words.empty()) return "      COMPREPLY=()\n      return ;;\n";
      return "      mapfile -t COMPREPLY < <(compgen -P \"$prefix\" -W '" + Joined(words) +
             "' -- \"$cur\")\n"
             "      return ;;\n";
    }
    case ValueKind::Queue:
      return "      _quillorin_cli_queues\n"
             "      return ;;\n";
    case ValueKind::Number: return "      COMPREPLY=()  # a number\n      return ;;\n";
    case ValueKind::None: break;
  }
  return "";
}

// ---- zsh ----

// Text for inside a single-quoted zsh word.
std::string ZshQuoted(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out;
}

// A description between _arguments' brackets, or a message between its colons.
std::string ZshEscaped(std::string_view text, std::string_view special) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || special.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string ZshAction(const OptionDef& o) {
  switch (ValueKindOf(o.id)) {
    case ValueKind::File: return "_files";
    case ValueKind::Directory: return "_directories";
    case ValueKind::Words: return "(" + ZshEscaped(Joined(CompletionWords(o.id)), ":") + ")";
    case ValueKind::Queue: return "_quillorin_cli_queues";
    case ValueKind::Number:
    case ValueKind::None: break;
  }
  return "";
}

// The options an option excludes besides itself, where the tool refuses both.
std::vector<OptionId> Conflicts(OptionId id) {
  switch (id) {
    case OptionId::Output: return {OptionId::OutDir};
    case OptionId::OutDir: return {OptionId::Output};
    case OptionId::Module: return {OptionId::XDim};
    case OptionId::XDim: return {OptionId::Module};
    case OptionId::IsbnText: return {OptionId::NoText};
    case OptionId::NoText: return {OptionId::IsbnText};
    default: return {};
  }
}

const OptionDef& Option(OptionId id) {
  for (const OptionDef& o : kOptions)
    if (o.id == id) return o;
  return kOptions[0];  // every id is in the table
}

std::string ZshOptionEntry(const OptionDef& o) {
  // Which options (and arguments) may not follow this one.
  std::string excluded;
  if (o.group == OptionGroup::Info) {
    excluded = "- *";
  } else {
    std::vector<OptionId> ids{o.id};
    for (OptionId other : Conflicts(o.id)) ids.push_back(other);
    for (OptionId id : ids) {
      const OptionDef& x = Option(id);
      if (x.shortName != 0) excluded += ShortName(x) + " ";
      excluded += LongName(x) + " ";
    }
    if (o.id == OptionId::Batch) excluded += "1 ";  // no CODE beside the batch
    excluded.pop_back();
  }
  // -o+ / --output=: the value attached or as the next word; --print=-: only attached.
  const char* shortSuffix = o.TakesValue() ? "+" : "";
  const char* longSuffix = !o.TakesValue() ? "" : o.ValueOptional() ? "=-" : "=";
  // Built by appending: GCC 12 warns falsely about "..." + std::string.
  std::string rest = "[";
  rest += ZshEscaped(ShortDescription(o), "[]");
  rest += ']';
  if (o.TakesValue())
    rest += std::string(o.ValueOptional() ? "::" : ":") + ZshEscaped(ValueMessage(o), ":") + ":" + ZshAction(o);
  std::string entry = "'(" + excluded + ")'";
  if (o.shortName != 0)
    entry += "{" + ShortName(o) + shortSuffix + "," + LongName(o) + longSuffix + "}'" + ZshQuoted(rest) + "'";
  else
    entry.insert(entry.size() - 1, LongName(o) + longSuffix + ZshQuoted(rest));
  return entry;
}

// ---- fish ----

std::string FishQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string FishLine(const OptionDef& o) {
  std::string line = "complete -c quillorin-cli";
  if (o.shortName != 0) line += std::string(" -s ") + o.shortName;
  line += std::string(" -l ") + o.longName;
  switch (ValueKindOf(o.id)) {
    case ValueKind::File: line += " -r -F"; break;
    case ValueKind::Directory: line += " -x -a '(__fish_complete_directories)'"; break;
    case ValueKind::Words:
      // An optional value is offered after '=' only (fish also lists --name= then).
      line += std::string(o.ValueOptional() ? " -f" : " -x") + " -a " + FishQuoted(Joined(CompletionWords(o.id)));
      break;
    case ValueKind::Queue: line += " -f -a '(timeout 2 lpstat -e 2>/dev/null)'"; break;
    case ValueKind::Number: line += " -x"; break;
    case ValueKind::None: break;
  }
  return line + " -d " + FishQuoted(ShortDescription(o)) + "\n";
}

}  // namespace

ValueKind ValueKindOf(OptionId id) {
  switch (id) {
    case OptionId::Help:
    case OptionId::Version:
    case OptionId::Invert:
    case OptionId::NoValidate:
    case OptionId::Verify:
    case OptionId::Quiet:
    case OptionId::QuietZones:
    case OptionId::Gs1:
    case OptionId::NoText:
    case OptionId::IsbnText:
    case OptionId::DlText: return ValueKind::None;
    case OptionId::Output:
    case OptionId::Batch: return ValueKind::File;
    case OptionId::OutDir: return ValueKind::Directory;
    case OptionId::Format:
    case OptionId::Type:
    case OptionId::BarColor:
    case OptionId::FillColor:
    case OptionId::Background:
    case OptionId::Sheet:
    case OptionId::ColorSpace:
    case OptionId::DmShape:
    case OptionId::DigitalLink:
    case OptionId::QrLevel:
    case OptionId::With2d:
    case OptionId::Report: return ValueKind::Words;
    case OptionId::FontSize:
    case OptionId::Angle:
    case OptionId::Jobs:
    case OptionId::Module:
    case OptionId::Dpi:
    case OptionId::XDim:
    case OptionId::Height:
    case OptionId::Copies:
    case OptionId::StartLabel:
    case OptionId::LabelMargin:
    case OptionId::BarReduction:
    case OptionId::PrintGain:
    case OptionId::Column:
    case OptionId::Spot:
    case OptionId::Ai: return ValueKind::Number;
    case OptionId::Print: return ValueKind::Queue;
  }
  return ValueKind::None;
}

std::vector<std::string> CompletionWords(OptionId id) {
  std::vector<std::string> words;
  switch (id) {
    case OptionId::Format:
      for (formats::PictureFormat f : kFormats) words.emplace_back(formats::ExtensionFor(f) + 1);  // without the dot
      break;
    case OptionId::Type:
      for (RetailType t : kTypes) words.emplace_back(RetailTypeName(t));
      for (MatrixType t : kMatrixTypes) words.emplace_back(MatrixTypeName(t));
      break;
    case OptionId::With2d:
      for (MatrixType t : kMatrixTypes) words.emplace_back(MatrixTypeName(t));
      break;
    case OptionId::DmShape: words = {"square", "rect"}; break;
    case OptionId::QrLevel: words = {"L", "M", "Q", "H"}; break;
    case OptionId::DigitalLink: words.emplace_back(gs1::kGs1Resolver); break;
    case OptionId::BarColor:
    case OptionId::FillColor:
    case OptionId::Background:
      words.assign(std::begin(kColorNames), std::end(kColorNames));
      if (id == OptionId::Background) words.emplace_back("none");
      break;
    case OptionId::Sheet:
      words = StockNames();
      words.insert(words.begin(), "list");
      break;
    case OptionId::ColorSpace: words = {"rgb", "cmyk"}; break;
    case OptionId::Report: words.emplace_back("json"); break;
    default: break;
  }
  return words;
}

std::string ShortDescription(const OptionDef& option) {
  // Clauses up to a ';' outside brackets, until they say enough ("write no
  // file" alone does not).
  constexpr std::size_t kEnough = 20;
  std::string text;
  int depth = 0;
  for (const char* c = option.help; *c != '\0'; ++c) {
    if (*c == '(' || *c == '[') ++depth;
    if (*c == ')' || *c == ']') --depth;
    if (*c == ';' && depth == 0 && text.size() >= kEnough) break;
    text += *c == '\n' ? ' ' : *c;
  }
  return text;
}

std::string BashCompletion() {
  std::string script = R"sh(# Bash completion for quillorin-cli: its options, and the values they take.
# Made from quillorin-cli's option table when it is built. Standalone (plain
# compgen), so that it works with or without the bash-completion package.

# The CUPS queues, read as plain lines: a name is never expanded.
_quillorin_cli_queues() {
  local queue
  COMPREPLY=()
  while IFS= read -r queue; do
    [[ $queue == "$cur"* ]] && COMPREPLY+=("$prefix$queue")
  done < <(timeout 2 lpstat -e 2>/dev/null)
}

_quillorin_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev='' prefix='' attached=''
  [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # A value as --name=VALUE: bash splits the word at the '=' (COMP_WORDBREAKS),
  # or keeps it whole where '=' is not a word break.
  if [ "$cur" = = ] && [[ $prev == --* ]]; then
    cur='' attached=1
  elif [ "$prev" = = ] && [ "$COMP_CWORD" -gt 1 ]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]} attached=1
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*} prefix=${cur%%=*}= attached=1
    cur=${cur#*=}
  fi
  local options=')sh";
  script += BashOptionList() + "'\n\n  case $prev in\n";

  // One branch for the options of each class of values, in the table's order.
  std::vector<ValueClass> classes;
  for (const OptionDef& o : kOptions) {
    const ValueClass c{ValueKindOf(o.id), CompletionWords(o.id)};
    if (c.kind == ValueKind::None || o.ValueOptional()) continue;
    bool known = false;
    for (const ValueClass& k : classes) known = known || k == c;
    if (!known) classes.push_back(c);
  }
  for (const ValueClass& c : classes) {
    std::string names;
    for (const OptionDef& o : kOptions) {
      if (o.ValueOptional() || !(ValueClass{ValueKindOf(o.id), CompletionWords(o.id)} == c)) continue;
      if (o.shortName != 0) names += (names.empty() ? "" : " | ") + ShortName(o);
      names += (names.empty() ? "" : " | ") + LongName(o);
    }
    script += "    " + names + ")\n" + BashValues(c);
  }
  // An optional value only as --name=VALUE: after a space comes the next argument.
  for (const OptionDef& o : kOptions) {
    if (!o.ValueOptional()) continue;
    std::string values = BashValues({ValueKindOf(o.id), CompletionWords(o.id)});
    std::string indented;
    std::istringstream lines(values);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with(" ;;")) line.resize(line.size() - 3);
      indented += "  " + line + "\n";
    }
    script += "    " + LongName(o) + ")\n      if [ -n \"$attached\" ]; then\n" + indented + "      fi ;;\n";
  }
  script += R"sh(  esac
  if [ -n "$attached" ]; then
    COMPREPLY=()  # a value for an option that takes none
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    COMPREPLY=()  # the code
  fi
}
complete -F _quillorin_cli quillorin-cli
)sh";
  return script;
}

std::string ZshCompletion() {
  std::string script = R"sh(#compdef quillorin-cli
# Zsh completion for quillorin-cli: its options, and the values they take.
# Made from quillorin-cli's option table when it is built.

(( $+functions[_quillorin_cli_queues] )) ||
_quillorin_cli_queues() {
  local -a queues
  queues=(${(f)"$(_call_program queues timeout 2 lpstat -e 2>/dev/null)"})
  _wanted queues expl 'CUPS queue' compadd -a queues
}

_arguments -s -S \
)sh";
  for (const OptionDef& o : kOptions) script += "  " + ZshOptionEntry(o) + " \\\n";
  script += "  '1::code (13 digits):'\n";
  return script;
}

std::string FishCompletion() {
  std::string script =
      "# Fish completion for quillorin-cli: its options, and the values they take.\n"
      "# Made from quillorin-cli's option table when it is built.\n"
      "complete -c quillorin-cli -f\n";
  for (const OptionDef& o : kOptions) script += FishLine(o);
  return script;
}

}  // namespace cli
