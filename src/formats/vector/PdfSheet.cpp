// SPDX-License-Identifier: Apache-2.0
// The sheet writer: one PDF document streaming into the writer, pages begun
// when the first symbol lands on them.
#include "formats/vector/PdfSheet.h"

#include "formats/vector/PdfDocument.h"
#include "platform/FontRaster.h"
#include "platform/SysUtils.h"

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace

struct PdfSheetWriter::State {
  explicit State(Writer w) : document(std::move(w), PdfDocument::Contents::Compressed) {}
  PdfDocument document;
  double width = 0, height = 0;  // points

  void Check() const {
    if (document.Failed()) throw Exception("Cannot write the PDF sheet");
  }
  void OpenPage() {
    if (!document.PageOpen()) document.BeginPage(width, height);
  }
};

PdfSheetWriter::PdfSheetWriter(double pageWidth, double pageHeight, const std::string& fontFamily, Writer writer)
    : state_(std::make_unique<State>(std::move(writer))) {
  if (!fontFamily.empty()) FindFontFace(fontFamily);  // a family that cannot be found fails here
  state_->width = pageWidth * kPointsPerMillimetre;
  state_->height = pageHeight * kPointsPerMillimetre;
  state_->Check();
}

PdfSheetWriter::~PdfSheetWriter() = default;

void PdfSheetWriter::Place(const SymbolDescription& d, const VectorStyle& style, double x, double y) {
  state_->OpenPage();
  const PageSize size = VectorPageSize(d, style);
  const double left = x * kPointsPerMillimetre, top = y * kPointsPerMillimetre;
  DrawSymbol(state_->document.Page(), d, style, Placement{left, top, 1, PagePatch(left, top, size.width, size.height)},
             state_->document.Held());
  state_->Check();
}

void PdfSheetWriter::EndPage() {
  state_->OpenPage();  // an empty page too
  state_->document.EndPage();
  ++pages_;
  state_->Check();
}

void PdfSheetWriter::Finish() {
  if (state_->document.PageOpen() || pages_ == 0) {
    state_->OpenPage();
    ++pages_;
  }
  if (!state_->document.Finish()) throw Exception("Cannot write the PDF sheet");
}
