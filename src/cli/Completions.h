// SPDX-License-Identifier: Apache-2.0
// quillorin-cli's shell completion for bash, zsh and fish, made from the option table.
#pragma once
#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace cli {

// What the value of an option is, for completing it.
enum class ValueKind {
  None,       // the option takes no value
  File,       // a file name
  Directory,  // a directory name
  Words,      // one of a few words (CompletionWords)
  Number,     // a number, or a name of the user's (a field, an ink): nothing to offer
  Queue,      // a CUPS queue, as `lpstat -e` lists them
};

ValueKind ValueKindOf(OptionId id);

// The words an option of kind Words takes, in the order offered: the formats,
// the types, the colour names, the stocks of --sheet (after "list")...
std::vector<std::string> CompletionWords(OptionId id);

// The option's --help text up to its first ';' outside brackets, on one line:
// what zsh and fish show beside it.
std::string ShortDescription(const OptionDef& option);

// The files installed for each shell.
std::string BashCompletion();  // bash-completion/completions/quillorin-cli
std::string ZshCompletion();   // zsh/vendor-completions/_quillorin-cli
std::string FishCompletion();  // fish/vendor_completions.d/quillorin-cli.fish

}  // namespace cli
