// SPDX-License-Identifier: Apache-2.0
// A symbol's file as bytes, and bytes written at a name whole or not at all.
#include <quillorin/errors.hpp>
#include <quillorin/files.hpp>

#include "api/Drawings.h"
#include "api/SymbolDrawing.h"
#include "api/Translate.h"
#include "formats/Drawing.h"
#include "platform/FileReplace.h"
#include "platform/PlainText.h"

namespace quillorin {

const char* ExtensionOf(Format format) { return formats::ExtensionFor(api::InternalFormat(format)); }

std::optional<Format> FormatOfFileName(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const auto dot = last.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  for (const Format f : {Format::Bmp, Format::Png, Format::Svg, Format::Pdf, Format::Eps})
    if (EqualsIgnoringCase(last.substr(dot), ExtensionOf(f))) return f;
  return std::nullopt;
}

std::vector<std::uint8_t> Encode(const Symbol& symbol, Format format, const DrawOptions& options) {
  return api::Translated(
      [&] { return api::EncodeSymbol(symbol, api::DrawingOf(options, format), api::InternalFormat(format)); });
}

void WriteFile(const std::string& path, const Symbol& symbol, Format format, const DrawOptions& options) {
  WriteFileReplacing(path, Encode(symbol, format, options));
}

void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  api::Translated([&] { ::WriteFileReplacing(path, bytes); }, path);
}

}  // namespace quillorin
