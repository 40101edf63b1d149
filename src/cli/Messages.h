// What quillorin-cli says on standard error, and how it quotes what the user gave.
#pragma once
#include <string>
#include <string_view>

namespace cli {

struct Outcome;

inline constexpr const char* kProgram = "quillorin-cli";

// Writes text to standard error as it stands, in one write.
void WriteStderr(const std::string& text);

// Writes the line "quillorin-cli: <text>" to standard error: every error,
// remark and summary of the tool goes out this way.
void Complain(const std::string& text);

// A text as it may be shown on a terminal: bytes outside printable ASCII as
// \xNN, a backslash as \\.
std::string Printable(std::string_view text);

// A code as messages show it: Printable, in single quotes, and only its
// first 20 bytes and "..." after the quote when it is longer than 40.
std::string Quoted(std::string_view code);

// The message for a picture written with a remark (a wrong check digit, not
// scanning back), or "" when all is well.
std::string Remarks(const std::string& code, const Outcome& out);

}  // namespace cli
