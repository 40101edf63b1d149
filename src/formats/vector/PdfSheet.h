// SPDX-License-Identifier: Apache-2.0
#pragma once
// A PDF document of pages of symbols (sheets of labels), written out page by
// page: each page goes to the writer as it is finished, so that memory stays
// the same however many pages follow.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "formats/vector/VectorSymbol.h"
#include "symbol/SymbolDescription.h"

// An open sheet document as its users see it. PdfSheetWriter is the one
// kind; a program that loads the vector module reaches it through this.
class PdfSheetPages {
 public:
  virtual ~PdfSheetPages() = default;
  virtual void Place(const SymbolDescription& d, const VectorStyle& style, double x, double y) = 0;
  virtual void EndPage() = 0;
  virtual void Finish() = 0;
  virtual long Pages() const = 0;
};

class PdfSheetWriter final : public PdfSheetPages {
 public:
  // Takes the document's next bytes; false when they could not be written.
  using Writer = std::function<bool(std::span<const std::uint8_t>)>;

  // Pages of pageWidth x pageHeight millimetres; the digits in fontFamily
  // ("" when no symbol has any). Raises EFontError for a family that cannot
  // be found, Exception when the writer fails at once.
  PdfSheetWriter(double pageWidth, double pageHeight, const std::string& fontFamily, Writer writer);
  ~PdfSheetWriter() override;  // a document never finished is abandoned
  PdfSheetWriter(const PdfSheetWriter&) = delete;
  PdfSheetWriter& operator=(const PdfSheetWriter&) = delete;

  // Draws d on the current page, its top left corner x, y millimetres from
  // the page's. Raises Exception when the writer has failed, EFontError for
  // a font that cannot be used.
  void Place(const SymbolDescription& d, const VectorStyle& style, double x, double y) override;

  // Ends the current page (even an empty one) and starts the next.
  void EndPage() override;

  // Ends the last page and the document. Raises Exception when the writer
  // has failed; it has then not had the whole document.
  void Finish() override;

  long Pages() const override { return pages_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  long pages_ = 0;
};
