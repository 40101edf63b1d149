// SPDX-License-Identifier: Apache-2.0
// The sheet writer: one cairo PDF surface streaming into the writer, one
// painter whose font the whole document shares.
#include "formats/vector/PdfSheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <new>

#include "formats/vector/SymbolPainter.h"
#include "platform/SysUtils.h"

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace

struct PdfSheetWriter::State {
  State(const std::string& fontFamily, Writer w) : writer(std::move(w)), painter(fontFamily) {}
  ~State() {
    abandoned = true;  // whatever cairo still flushes goes nowhere
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* s = static_cast<State*>(closure);
    if (s->abandoned) return CAIRO_STATUS_SUCCESS;
    if (s->writeFailed) return CAIRO_STATUS_WRITE_ERROR;
    try {
      if (s->writer(std::span<const std::uint8_t>(data, length))) return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {}
    s->writeFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  void Check() const {
    if (writeFailed) throw Exception("Cannot write the PDF sheet");
    const cairo_status_t status = cr ? cairo_status(cr) : cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS)
      throw Exception(std::string("Cannot draw the PDF sheet: ") + cairo_status_to_string(status));
  }

  Writer writer;
  bool writeFailed = false, abandoned = false;
  bool pageUsed = false;
  SymbolPainter painter;  // before the surface: its font must outlive it
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

PdfSheetWriter::PdfSheetWriter(double pageWidth, double pageHeight, const std::string& fontFamily, Writer writer)
    : state_(std::make_unique<State>(fontFamily, std::move(writer))) {
  state_->surface = cairo_pdf_surface_create_for_stream(State::Write, state_.get(), pageWidth * kPointsPerMillimetre,
                                                        pageHeight * kPointsPerMillimetre);
  state_->Check();
  state_->cr = cairo_create(state_->surface);
  state_->Check();
}

PdfSheetWriter::~PdfSheetWriter() = default;

void PdfSheetWriter::Place(const SymbolDescription& d, const VectorStyle& style, double x, double y) {
  state_->painter.Paint(state_->cr, d, style, x * kPointsPerMillimetre, y * kPointsPerMillimetre);
  state_->pageUsed = true;
  state_->Check();
}

void PdfSheetWriter::EndPage() {
  cairo_show_page(state_->cr);
  ++pages_;
  state_->pageUsed = false;
  state_->Check();
}

void PdfSheetWriter::Finish() {
  if (state_->pageUsed || pages_ == 0) {
    cairo_show_page(state_->cr);
    ++pages_;
  }
  state_->Check();
  cairo_destroy(state_->cr);
  state_->cr = nullptr;
  cairo_surface_finish(state_->surface);
  state_->Check();
}
