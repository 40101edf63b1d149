// SPDX-License-Identifier: Apache-2.0
#pragma once
// Symbols drawn onto pages cairo is already writing, each at its own place:
// the way in for documents of many symbols, such as sheets of labels.
#include <cairo.h>

#include <memory>
#include <string>

#include "formats/vector/VectorSymbol.h"
#include "symbol/SymbolDescription.h"

class SymbolPainter {
 public:
  // The face of fontFamily ("" for symbols without digits), as files embed
  // it; it must outlive the surfaces painted on, which write their fonts out
  // only when they are finished. Raises EFontError when it cannot be found.
  explicit SymbolPainter(const std::string& fontFamily);
  ~SymbolPainter();
  SymbolPainter(const SymbolPainter&) = delete;
  SymbolPainter& operator=(const SymbolPainter&) = delete;

  // Draws d as WriteVectorSymbol would, its top left corner at (x, y) in
  // points on cr's page; cr's state is left as it was.
  void Paint(cairo_t* cr, const SymbolDescription& d, const VectorStyle& style, double x, double y) const;

 private:
  struct Font;
  std::unique_ptr<Font> font_;
};
