// SPDX-License-Identifier: Apache-2.0
#pragma once
// A PDF document written as it is drawn: each page goes out when it ends,
// each glyph outline once per document as a form the pages invoke, and at
// the end the shared resources, the page tree and the cross-reference table.
// No transparency group, no font, and no date unless SOURCE_DATE_EPOCH
// gives one: the same drawing gives the same bytes. Page contents are
// compressed only when asked (sheets, whose pages hold many symbols).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/vector/SymbolScene.h"

class PdfDocument {
 public:
  // Takes the document's next bytes; false when they could not be written.
  using Writer = std::function<bool(std::span<const std::uint8_t>)>;

  enum class Contents { Plain, Compressed };
  explicit PdfDocument(Writer writer, Contents contents = Contents::Plain);
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // What draws on the page of width x height points begun with BeginPage.
  void BeginPage(double width, double height);
  VectorCanvas& Page() { return canvas_; }
  bool PageOpen() const { return open_; }
  void EndPage();
  // The glyph sets pages have drawn with, kept until the document ends.
  HeldGlyphs& Held() { return held_; }

  // Ends the document (an open page first; a document needs a page). False
  // once the writer has failed.
  bool Finish();
  bool Failed() const { return failed_; }
  long Pages() const { return static_cast<long>(pages_.size()); }

 private:
  class Canvas final : public VectorCanvas {
   public:
    explicit Canvas(PdfDocument& document) : document_(document) {}
    void FillQuads(const PaintColour& colour, std::span<const Quad> quads) override;
    void FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) override;
    void Reset() { colourSet_ = false; }

   private:
    void SetColour(const PaintColour& colour);
    PdfDocument& document_;
    PaintColour colour_;
    bool colourSet_ = false;
  };

  long NewObject() { return next_++; }
  void Put(const std::string& text);
  void BeginObject(long number);
  void WriteStream(long number, const std::string& dictionary, const std::string& data);
  long GlyphForm(const GlyphOutline& glyph);  // its object, written on first use
  std::string SpotName(const PaintColour& colour);

  Writer writer_;
  Contents contents_;
  bool failed_ = false;
  std::uint64_t written_ = 0;
  std::vector<std::uint64_t> offsets_;  // by object number; 0: not yet written
  long next_ = 1;
  long catalog_, pageTree_, resources_;
  std::vector<long> pages_;
  std::map<const GlyphOutline*, std::pair<long, std::string>> forms_;  // object and resource name
  struct Spot {
    std::string name, resource;
    Cmyk standIn;
  };
  std::vector<Spot> spots_;
  HeldGlyphs held_;
  Canvas canvas_{*this};
  std::string content_;
  bool open_ = false;
  double width_ = 0, height_ = 0;
};
