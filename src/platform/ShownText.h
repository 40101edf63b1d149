// SPDX-License-Identifier: Apache-2.0
// Texts from outside (codes, file names) as messages show them: printable,
// quoted, and cut where they are long.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A text as it may be shown on a terminal: bytes outside printable ASCII as
// \xNN, a backslash as \\.
std::string Printable(std::string_view text);

// How much of a long text a message shows: a code or an option's value its
// first 20 bytes once it is longer than 40; a file name its first 2048 once it
// is longer than 4096, the longest a path can be.
inline constexpr std::size_t kCodeShown = 20;
inline constexpr std::size_t kNameShown = 2048;

// text as it stands when it is at most 2 * keep bytes long, else its first
// keep bytes and "...". Not made Printable: for texts that are made so later.
std::string Cut(std::string_view text, std::size_t keep = kCodeShown);

// Printable(Cut(text, keep)), for a name in a message.
std::string Shortened(std::string_view text, std::size_t keep = kNameShown);

// A code as messages show it: Printable, in single quotes, and only its
// first keep bytes and "..." after the quote when it is longer than 2 * keep.
std::string Quoted(std::string_view code, std::size_t keep = kCodeShown);

// One character as a message names it: printable ASCII in single quotes,
// anything else as its byte value ("byte 0x1B"), so that a control byte
// cannot garble a terminal.
std::string ShownCharacter(char c);
