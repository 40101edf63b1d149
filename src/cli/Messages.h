// SPDX-License-Identifier: Apache-2.0
// What quillorin-cli says on standard error, and how it quotes what the user gave.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ShownText.h"  // Printable and Quoted, for the messages

namespace cli {

struct Outcome;

inline constexpr const char* kProgram = "quillorin-cli";

// Writes text to standard error as it stands, in one write.
void WriteStderr(const std::string& text);

// Writes the line "quillorin-cli: <text>" to standard error: every error,
// remark and summary of the tool goes out this way.
void Complain(const std::string& text);

// The message for a picture written with a remark (a wrong check digit, not
// scanning back, a note), or "" when all is well.
std::string Remarks(const std::string& code, const Outcome& out);

}  // namespace cli
