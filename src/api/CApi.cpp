// SPDX-License-Identifier: Apache-2.0
// The C entry points over the C++ interface: arguments checked, structs
// read as far as the caller's size goes, results copied into buffers the
// caller frees, every exception turned into a status.
#include <quillorin/quillorin.h>
#include <quillorin/quillorin.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

#include "api/CStatus.h"

struct quillorin_symbol {
  quillorin::Symbol symbol;
  std::string readsAs;
};

namespace {

using api::ArgumentError;
using api::Guarded;
using api::RequireNotNull;

constexpr quillorin::Color ColorOf(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// The caller's struct as far as its size field says, over the defaults.
template <typename T>
T SizedStruct(const T* given, void (*init)(T*), const char* name) {
  T value;
  init(&value);
  if (!given) return value;
  const std::size_t size = given->size;
  if (size < sizeof(std::size_t)) throw ArgumentError(std::string(name) + "->size is " + std::to_string(size));
  const auto* bytes = reinterpret_cast<const unsigned char*>(given);
  if (size > sizeof(T) && std::any_of(bytes + sizeof(T), bytes + size, [](unsigned char b) { return b != 0; }))
    throw ArgumentError(std::string(name) + " has options this version of the library does not know (size " +
                        std::to_string(size) + ", known " + std::to_string(sizeof(T)) + ")");
  std::memcpy(&value, given, std::min(size, sizeof(T)));
  value.size = sizeof(T);
  return value;
}

quillorin::DrawOptions DrawOptionsOf(const quillorin_options* given) {
  const quillorin_options o = SizedStruct(given, quillorin_options_init, "options");
  quillorin::DrawOptions d;
  d.bars = ColorOf(o.bar_color);
  if (o.font_size != 0) d.fontSize = o.font_size;
  d.angle = o.angle;
  d.fill = ColorOf(o.fill_color);
  d.invert = o.invert != 0;
  d.isbnText = o.isbn_text != 0;
  if (o.module != 0) d.module = o.module;
  if (o.dpi != 0) d.dpi = o.dpi;
  if (o.x_dimension != 0) d.xDimension = o.x_dimension;
  d.quietZones = o.quiet_zones != 0;
  if (o.bar_height != 0) d.barHeight = o.bar_height;
  d.gs1 = o.gs1 != 0;
  d.noText = o.no_text != 0;
  d.background = ColorOf(o.background);
  d.transparent = o.transparent != 0;
  return d;
}

quillorin::Format FormatOf(quillorin_format format) {
  switch (format) {
    case QUILLORIN_BMP: return quillorin::Format::Bmp;
    case QUILLORIN_PNG: return quillorin::Format::Png;
    case QUILLORIN_SVG: return quillorin::Format::Svg;
    case QUILLORIN_PDF: return quillorin::Format::Pdf;
    case QUILLORIN_EPS: return quillorin::Format::Eps;
    case QUILLORIN_FORMAT_RANGE: break;
  }
  throw ArgumentError("format " + std::to_string(static_cast<int>(format)) +
                      " is none of QUILLORIN_BMP..QUILLORIN_EPS");
}

quillorin::PixelLayout LayoutOf(quillorin_layout layout) {
  switch (layout) {
    case QUILLORIN_GREY: return quillorin::PixelLayout::Grey;
    case QUILLORIN_RGBA: return quillorin::PixelLayout::Rgba;
    case QUILLORIN_LAYOUT_RANGE: break;
  }
  throw ArgumentError("layout " + std::to_string(static_cast<int>(layout)) +
                      " is neither QUILLORIN_GREY nor QUILLORIN_RGBA");
}

quillorin::SymbolType TypeOf(quillorin_type type) {
  switch (type) {
    case QUILLORIN_EAN13: return quillorin::SymbolType::Ean13;
    case QUILLORIN_EAN8: return quillorin::SymbolType::Ean8;
    case QUILLORIN_UPCA: return quillorin::SymbolType::UpcA;
    case QUILLORIN_UPCE: return quillorin::SymbolType::UpcE;
    case QUILLORIN_ISBN: return quillorin::SymbolType::Isbn;
    case QUILLORIN_ISSN: return quillorin::SymbolType::Issn;
    case QUILLORIN_TYPE_RANGE: break;
  }
  throw ArgumentError("type " + std::to_string(static_cast<int>(type)) + " is none of QUILLORIN_EAN13..QUILLORIN_ISSN");
}

// The sheet's results as one buffer: the array, then the strings it points to.
quillorin_label_result* LabelResults(const std::vector<quillorin::LabelResult>& codes) {
  std::size_t size = codes.size() * sizeof(quillorin_label_result);
  for (const auto& c : codes) size += c.problem.size() + 1 + c.decoded.size() + 1;
  unsigned char* block = api::AllocateBuffer(size);
  auto* results = reinterpret_cast<quillorin_label_result*>(block);
  char* text = reinterpret_cast<char*>(block + codes.size() * sizeof(quillorin_label_result));
  const auto keep = [&](const std::string& s) {
    const char* kept = text;
    std::memcpy(text, s.c_str(), s.size() + 1);
    text += s.size() + 1;
    return kept;
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const quillorin::LabelResult& c = codes[i];
    quillorin_label_result& r = results[i];
    r.placed = c.placed;
    r.check_digit_wrong = c.checkDigitWrong;
    r.scan_failed = c.scanFailed;
    r.expected_check_digit = c.checkDigitWrong ? c.expectedCheckDigit : 0;
    r.problem = keep(c.problem);
    r.decoded = keep(c.decoded);
  }
  return results;
}

}  // namespace

extern "C" {

const char* quillorin_version(void) { return quillorin::Version(); }

void quillorin_options_init(quillorin_options* options) {
  if (!options) return;
  std::memset(options, 0, sizeof *options);
  options->size = sizeof *options;
  options->background = 0xFFFFFF;
}

void quillorin_sheet_options_init(quillorin_sheet_options* options) {
  if (!options) return;
  std::memset(options, 0, sizeof *options);
  options->size = sizeof *options;
  options->copies = 1;
  options->validate = 1;
}

quillorin_status quillorin_symbol_read(const char* text, quillorin_type type, int validate, quillorin_symbol** symbol) {
  if (symbol) *symbol = nullptr;
  return Guarded([&] {
    RequireNotNull(symbol, "symbol");
    RequireNotNull(text, "text");
    auto made = std::make_unique<quillorin_symbol>(
        quillorin_symbol{quillorin::Symbol::Read(text, TypeOf(type), validate != 0), std::string()});
    made->readsAs = made->symbol.ReadsAs();
    *symbol = made.release();
  });
}

void quillorin_symbol_free(quillorin_symbol* symbol) { delete symbol; }

quillorin_type quillorin_symbol_type(const quillorin_symbol* symbol) {
  if (!symbol) return QUILLORIN_EAN13;
  return static_cast<quillorin_type>(symbol->symbol.Type());
}

const char* quillorin_symbol_digits(const quillorin_symbol* symbol) {
  return symbol ? symbol->symbol.Digits().c_str() : "";
}

const char* quillorin_symbol_add_on(const quillorin_symbol* symbol) {
  return symbol ? symbol->symbol.AddOn().c_str() : "";
}

const char* quillorin_symbol_reads_as(const quillorin_symbol* symbol) { return symbol ? symbol->readsAs.c_str() : ""; }

char quillorin_symbol_check_digit(const quillorin_symbol* symbol) {
  return symbol ? symbol->symbol.CheckDigit() : '\0';
}

char quillorin_symbol_expected_check_digit(const quillorin_symbol* symbol) {
  return symbol ? symbol->symbol.ExpectedCheckDigit() : '\0';
}

quillorin_status quillorin_encode(const quillorin_symbol* symbol, quillorin_format format,
                                  const quillorin_options* options, unsigned char** bytes, size_t* size) {
  if (bytes) *bytes = nullptr;
  if (size) *size = 0;
  return Guarded([&] {
    RequireNotNull(symbol, "symbol");
    RequireNotNull(bytes, "bytes");
    RequireNotNull(size, "size");
    const std::vector<std::uint8_t> file = quillorin::Encode(symbol->symbol, FormatOf(format), DrawOptionsOf(options));
    unsigned char* copy = api::AllocateBuffer(file.size());
    std::copy(file.begin(), file.end(), copy);
    *bytes = copy;
    *size = file.size();
  });
}

quillorin_status quillorin_write_file(const quillorin_symbol* symbol, quillorin_format format,
                                      const quillorin_options* options, const char* path) {
  return Guarded([&] {
    RequireNotNull(symbol, "symbol");
    RequireNotNull(path, "path");
    quillorin::WriteFile(path, symbol->symbol, FormatOf(format), DrawOptionsOf(options));
  });
}

quillorin_status quillorin_draw(const quillorin_symbol* symbol, const quillorin_options* options,
                                quillorin_layout layout, quillorin_pixels* pixels) {
  if (pixels) std::memset(pixels, 0, sizeof *pixels);
  return Guarded([&] {
    RequireNotNull(symbol, "symbol");
    RequireNotNull(pixels, "pixels");
    const quillorin::Pixels drawn = quillorin::Draw(symbol->symbol, DrawOptionsOf(options), LayoutOf(layout));
    unsigned char* data = api::AllocateBuffer(drawn.data.size());
    std::copy(drawn.data.begin(), drawn.data.end(), data);
    pixels->width = drawn.width;
    pixels->height = drawn.height;
    pixels->stride = drawn.stride;
    pixels->layout = layout;
    pixels->dpi = drawn.dpi;
    pixels->data = data;
  });
}

quillorin_status quillorin_read_pixels(const unsigned char* data, int32_t width, int32_t height, size_t stride,
                                       quillorin_layout layout, char** text) {
  if (text) *text = nullptr;
  return Guarded([&] {
    RequireNotNull(data, "data");
    RequireNotNull(text, "text");
    quillorin::Pixels pixels;
    pixels.layout = LayoutOf(layout);
    const std::size_t bpp = pixels.layout == quillorin::PixelLayout::Grey ? 1 : 4;
    if (width <= 0 || height <= 0)
      throw ArgumentError("pixels of " + std::to_string(width) + " x " + std::to_string(height) + ": nothing to read");
    if (stride < static_cast<std::size_t>(width) * bpp)
      throw ArgumentError("stride " + std::to_string(stride) + " is less than a row of " +
                          std::to_string(static_cast<std::size_t>(width) * bpp) + " bytes");
    pixels.width = width;
    pixels.height = height;
    pixels.stride = stride;
    pixels.data.assign(data, data + stride * (static_cast<std::size_t>(height) - 1) + width * bpp);
    if (const auto read = quillorin::ReadPixels(pixels)) *text = api::CopyText(read->Text());
  });
}

quillorin_status quillorin_sheet(const char* const* codes, size_t count, const quillorin_sheet_options* options,
                                 const char* path, unsigned char** bytes, size_t* size,
                                 quillorin_sheet_result* result) {
  if (result) std::memset(result, 0, sizeof *result);
  if (!path) {
    if (bytes) *bytes = nullptr;
    if (size) *size = 0;
  }
  return Guarded([&] {
    if (count > 0) RequireNotNull(codes, "codes");
    if (!path) {
      RequireNotNull(bytes, "bytes (with path NULL)");
      RequireNotNull(size, "size (with path NULL)");
    }
    const quillorin_sheet_options o = SizedStruct(options, quillorin_sheet_options_init, "options");
    quillorin::SheetOptions sheet;
    if (o.stock) sheet.stock = o.stock;
    sheet.copies = o.copies;
    sheet.startLabel = o.start_label;
    sheet.validate = o.validate != 0;
    sheet.verify = o.verify != 0;
    sheet.drawing = DrawOptionsOf(o.drawing);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (!codes[i]) throw ArgumentError("codes[" + std::to_string(i) + "] is NULL");
      texts.emplace_back(codes[i]);
    }
    const quillorin::SheetResult r =
        path ? quillorin::WriteSheet(path, texts, sheet) : quillorin::LaySheet(texts, sheet);
    quillorin_label_result* labels = result ? LabelResults(r.codes) : nullptr;
    if (!path) {
      unsigned char* pdf = nullptr;
      try {
        pdf = api::AllocateBuffer(r.pdf.size());
      } catch (...) {
        quillorin_free(labels);
        throw;
      }
      std::copy(r.pdf.begin(), r.pdf.end(), pdf);
      *bytes = pdf;
      *size = r.pdf.size();
    }
    if (result) {
      result->x_dimension = r.xDimension;
      result->pages = r.pages;
      result->labels = r.labels;
      result->done = r.done;
      result->failed = r.failed;
      result->check_digit_wrong = r.checkDigitWrong;
      result->scan_failed = r.scanFailed;
      result->count = r.codes.size();
      result->codes = labels;
    }
  });
}

quillorin_status quillorin_report(const char* code, const quillorin_options* options, quillorin_format format,
                                  const char* sheet, char** json, int* pass) {
  if (json) *json = nullptr;
  if (pass) *pass = 0;
  return Guarded([&] {
    RequireNotNull(code, "code");
    RequireNotNull(json, "json");
    quillorin::ReportOptions o;
    o.drawing = DrawOptionsOf(options);
    o.format = FormatOf(format);
    if (sheet) o.sheet = sheet;
    const quillorin::Report report = quillorin::ReportOn(code, o);
    *json = api::CopyText(quillorin::ReportJson(report));
    if (pass) *pass = report.pass ? 1 : 0;
  });
}

}  // extern "C"
