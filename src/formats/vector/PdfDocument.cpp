// SPDX-License-Identifier: Apache-2.0
// PDF objects written by hand: a header, pages as they end (content, then
// the page), glyph forms as first used, then resources, the page tree, the
// catalog, the information dictionary and the cross-reference table.
#include "formats/vector/PdfDocument.h"

#include <libdeflate.h>

#include <cstdio>
#include <new>
#include <string_view>

#include "formats/vector/SourceDate.h"
#include "formats/vector/VectorNumbers.h"

namespace {

void Number(std::string& out, double v) {
  AppendNumber(out, v);
  out.push_back(' ');
}

// A PDF name's bytes: printable ASCII but for the delimiters and '#', which
// go as #XX.
std::string NameOf(const std::string& text) {
  std::string name = "/";
  for (unsigned char c : text) {
    if (c > ' ' && c < 127 && std::string_view("#()<>[]{}/%").find(static_cast<char>(c)) == std::string_view::npos) {
      name.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "#%02X", c);
      name += hex;
    }
  }
  return name;
}

void CmykArray(std::string& out, const Cmyk& c) {
  out += "[";
  for (double v : {c.c, c.m, c.y, c.k}) {
    AppendNumber(out, v);
    out.push_back(' ');
  }
  out.back() = ']';
}

// zlib's format, which FlateDecode reads, at a middle level; one compressor
// for each thread, made once.
std::string Deflated(const std::string& data) {
  struct Compressor {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    ~Compressor() { libdeflate_free_compressor(c); }
  };
  thread_local Compressor compressor;
  if (!compressor.c) throw std::bad_alloc();
  std::string out(libdeflate_zlib_compress_bound(compressor.c, data.size()), '\0');
  out.resize(libdeflate_zlib_compress(compressor.c, data.data(), data.size(), out.data(), out.size()));
  return out;
}

}  // namespace

PdfDocument::PdfDocument(Writer writer, Contents contents) : writer_(std::move(writer)), contents_(contents) {
  catalog_ = NewObject();
  pageTree_ = NewObject();
  resources_ = NewObject();
  // The binary comment tells transfer programs the file is not text.
  Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void PdfDocument::Put(const std::string& text) {
  if (failed_) return;
  if (!writer_(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
    failed_ = true;
  written_ += text.size();
}

void PdfDocument::BeginObject(long number) {
  if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(number + 1, 0);
  offsets_[number] = written_;
  Put(std::to_string(number) + " 0 obj\n");
}

void PdfDocument::WriteStream(long number, const std::string& dictionary, const std::string& data) {
  BeginObject(number);
  Put("<< " + dictionary + "/Length " + std::to_string(data.size()) + " >>\nstream\n");
  Put(data);
  Put("\nendstream\nendobj\n");
}

void PdfDocument::BeginPage(double width, double height) {
  width_ = width, height_ = height;
  content_.clear();
  // Device space is y downwards from the top left corner, as the drawing's.
  content_ = "1 0 0 -1 0 ";
  Number(content_, height);
  content_ += "cm\n";
  canvas_.Reset();
  open_ = true;
}

void PdfDocument::EndPage() {
  if (!open_) return;
  open_ = false;
  const long content = NewObject(), page = NewObject();
  if (contents_ == Contents::Compressed) {
    WriteStream(content, "/Filter /FlateDecode ", Deflated(content_));
  } else {
    WriteStream(content, "", content_);
  }
  content_.clear();
  std::string p = "<< /Type /Page /Parent " + std::to_string(pageTree_) + " 0 R /MediaBox [ 0 0 ";
  Number(p, width_);
  Number(p, height_);
  p += "] /Resources " + std::to_string(resources_) + " 0 R /Contents " + std::to_string(content) + " 0 R >>\nendobj\n";
  BeginObject(page);
  Put(p);
  pages_.push_back(page);
}

long PdfDocument::GlyphForm(const GlyphOutline& glyph) {
  if (auto it = forms_.find(&glyph); it != forms_.end()) return it->second.first;
  const long number = NewObject();
  const std::string name = "/g" + std::to_string(forms_.size() + 1);
  forms_.emplace(&glyph, std::make_pair(number, name));
  std::string dictionary = "/Type /XObject /Subtype /Form /BBox [";
  // Its points' box, a unit wider each way: the box clips the form.
  Number(dictionary, glyph.low.x / 256.0 - 1);
  Number(dictionary, glyph.low.y / 256.0 - 1);
  Number(dictionary, glyph.high.x / 256.0 + 1);
  AppendNumber(dictionary, glyph.high.y / 256.0 + 1);
  dictionary += "] /Resources << >> ";
  WriteStream(number, dictionary, glyph.operators + "f");
  return number;
}

std::string PdfDocument::SpotName(const PaintColour& colour) {
  for (const Spot& s : spots_)
    if (s.name == colour.spot && s.standIn == colour.cmyk) return s.resource;
  spots_.push_back({colour.spot, "/Spot" + std::to_string(spots_.size()), colour.cmyk});
  return spots_.back().resource;
}

void PdfDocument::Canvas::SetColour(const PaintColour& colour) {
  if (colourSet_ && colour == colour_) return;
  colour_ = colour;
  colourSet_ = true;
  std::string& out = document_.content_;
  switch (colour.space) {
    case PaintColour::Space::Rgb:
      Number(out, GetRValue(colour.rgb) / 255.0);
      Number(out, GetGValue(colour.rgb) / 255.0);
      Number(out, GetBValue(colour.rgb) / 255.0);
      out += "rg\n";
      break;
    case PaintColour::Space::Cmyk:
      for (double v : {colour.cmyk.c, colour.cmyk.m, colour.cmyk.y, colour.cmyk.k}) Number(out, v);
      out += "k\n";
      break;
    case PaintColour::Space::Spot: out += document_.SpotName(colour) + " cs 1 scn\n"; break;
  }
}

void PdfDocument::Canvas::FillQuads(const PaintColour& colour, std::span<const Quad> quads) {
  SetColour(colour);
  std::string& out = document_.content_;
  for (const Quad& q : quads) {
    if (q.Upright()) {
      Number(out, q.corner[0].x);
      Number(out, q.corner[0].y);
      Number(out, q.corner[2].x - q.corner[0].x);
      Number(out, q.corner[2].y - q.corner[0].y);
      out += "re\n";
    } else {
      for (int i = 0; i < 4; ++i) {
        Number(out, q.corner[i].x);
        Number(out, q.corner[i].y);
        out += i == 0 ? "m " : "l ";
      }
      out += "h\n";
    }
  }
  out += "f\n";
}

void PdfDocument::Canvas::FillGlyphs(const PaintColour& colour, std::span<const PlacedGlyph> glyphs) {
  SetColour(colour);
  for (const PlacedGlyph& g : glyphs) {
    document_.GlyphForm(*g.outline);
    std::string& out = document_.content_;
    out += "q 1 0 0 1 ";
    Number(out, g.origin.x);
    Number(out, g.origin.y);
    out += "cm " + document_.forms_.at(g.outline).second + " Do Q\n";
  }
}

bool PdfDocument::Finish() {
  EndPage();
  std::string r = "<< ";
  if (!forms_.empty()) {
    r += "/XObject << ";
    // By resource name, so that the dictionary reads the same whatever the pointers.
    std::map<long, const std::pair<long, std::string>*> byObject;
    for (const auto& [glyph, form] : forms_) byObject.emplace(form.first, &form);
    for (const auto& [object, form] : byObject) r += form->second + " " + std::to_string(object) + " 0 R ";
    r += ">> ";
  }
  if (!spots_.empty()) {
    r += "/ColorSpace << ";
    for (const Spot& s : spots_) {
      r += s.resource + " [/Separation " + NameOf(s.name) +
           " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 ";
      CmykArray(r, s.standIn);
      r += " /N 1 >>] ";
    }
    r += ">> ";
  }
  BeginObject(resources_);
  Put(r + ">>\nendobj\n");

  std::string kids;
  for (long page : pages_) kids += std::to_string(page) + " 0 R ";
  BeginObject(pageTree_);
  Put("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");
  BeginObject(catalog_);
  Put("<< /Type /Catalog /Pages " + std::to_string(pageTree_) + " 0 R >>\nendobj\n");
  const long info = NewObject();
  BeginObject(info);
  std::string i = "<< /Producer (Quillorin) ";
  if (const auto& date = FileDate()) i += "/CreationDate (" + PdfDate(*date) + ") ";
  Put(i + ">>\nendobj\n");

  const std::uint64_t xref = written_;
  std::string table = "xref\n0 " + std::to_string(next_) + "\n0000000000 65535 f \n";
  for (long n = 1; n < next_; ++n) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(static_cast<std::size_t>(n) < offsets_.size() ? offsets_[n] : 0));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(next_) + " /Root " + std::to_string(catalog_) + " 0 R /Info " +
           std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  Put(table);
  return !failed_;
}
