// SPDX-License-Identifier: Apache-2.0
// Printable, cut and quoted texts for messages.
#include "platform/ShownText.h"

#include <cstdio>

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string Cut(std::string_view text, std::size_t keep) {
  if (text.size() <= 2 * keep) return std::string(text);
  return std::string(text.substr(0, keep)) + "...";
}

std::string Shortened(std::string_view text, std::size_t keep) {
  const bool cut = text.size() > 2 * keep;
  return Printable(cut ? text.substr(0, keep) : text) + (cut ? "..." : "");
}

std::string Quoted(std::string_view code, std::size_t keep) {
  const bool cut = code.size() > 2 * keep;
  // Built piece by piece: GCC 12 warns falsely about "'" + std::string.
  std::string out(1, '\'');
  out += Printable(cut ? code.substr(0, keep) : code);
  out += cut ? "'..." : "'";
  return out;
}

std::string ShownCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}
