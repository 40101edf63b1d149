// SPDX-License-Identifier: Apache-2.0
// cairo draws the symbol description: bars as rectangles, digits as glyphs of
// the same FreeType face the pixel renderer uses.
#include "formats/vector/VectorSymbol.h"

#include <cairo-ft.h>
#include FT_FONT_FORMATS_H
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "platform/FontRaster.h"
#include "platform/SysUtils.h"

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

TColor Shown(TColor c, bool invert) { return invert ? (~c & 0xFFFFFF) : c; }

void SetColour(cairo_t* cr, TColor c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Quarter turns by their exact matrices: a cosine of 90 degrees computed is not 0.
struct Turn {
  bool quarter = false;
  int quarters = 0;    // 0..3 clockwise, when quarter
  double radians = 0;  // otherwise
};

Turn TurnOf(double angle) {
  Turn t;
  const double whole = std::fmod(angle, 360.0);
  if (whole == std::floor(whole) && std::fmod(whole, 90.0) == 0) {
    t.quarter = true;
    t.quarters = (static_cast<int>(whole / 90.0) % 4 + 4) % 4;
  } else {
    t.radians = angle * M_PI / 180.0;
  }
  return t;
}

struct Frame {
  PageSize page;
  cairo_matrix_t matrix;  // from the symbol's points to the page's
};

Frame FrameOf(double w, double h, double angle) {
  Frame f;
  const Turn t = TurnOf(angle);
  if (t.quarter) {
    switch (t.quarters) {
      case 0:
        cairo_matrix_init(&f.matrix, 1, 0, 0, 1, 0, 0);
        f.page = {w, h};
        break;
      case 1:
        cairo_matrix_init(&f.matrix, 0, 1, -1, 0, h, 0);
        f.page = {h, w};
        break;
      case 2:
        cairo_matrix_init(&f.matrix, -1, 0, 0, -1, w, h);
        f.page = {w, h};
        break;
      default:
        cairo_matrix_init(&f.matrix, 0, -1, 1, 0, 0, w);
        f.page = {h, w};
        break;
    }
    return f;
  }
  const double c = std::cos(t.radians), s = std::sin(t.radians);
  const double xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  cairo_matrix_init(&f.matrix, c, s, -s, c, -minX, -minY);
  f.page = {maxX - minX, maxY - minY};
  return f;
}

cairo_user_data_key_t kInnerFaceKey;

// cairo 1.16 writes no usable font program into PDF for a face with CFF
// outlines (OCR B is one): the page refers to a font it never wrote. Such a
// face is wrapped in a user font that draws each glyph from the face's own
// outlines, which PDF and PostScript embed as a Type 3 font, still text.
cairo_font_face_t* InnerFace(cairo_scaled_font_t* scaled) {
  return static_cast<cairo_font_face_t*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &kInnerFaceKey));
}

cairo_status_t InitOutlineFont(cairo_scaled_font_t* scaled, cairo_t* cr, cairo_font_extents_t* extents) {
  cairo_set_font_face(cr, InnerFace(scaled));
  cairo_set_font_size(cr, 1.0);
  cairo_font_extents(cr, extents);
  return cairo_status(cr);
}

cairo_status_t RenderOutlineGlyph(cairo_scaled_font_t* scaled, unsigned long glyph, cairo_t* cr,
                                  cairo_text_extents_t* extents) {
  cairo_set_font_face(cr, InnerFace(scaled));
  cairo_set_font_size(cr, 1.0);
  cairo_glyph_t g{glyph, 0, 0};
  cairo_glyph_extents(cr, &g, 1, extents);
  cairo_glyph_path(cr, &g, 1);
  cairo_fill(cr);
  return cairo_status(cr);
}

cairo_user_data_key_t kFreeTypeFaceKey;  // the FreeType face under a cairo face

cairo_status_t OutlineGlyphOf(cairo_scaled_font_t* scaled, unsigned long unicode, unsigned long* glyph) {
  // The inner face is this thread's own (see SharedFontFace), so its
  // FreeType face may be asked directly.
  const auto face = static_cast<FT_Face>(cairo_font_face_get_user_data(InnerFace(scaled), &kFreeTypeFaceKey));
  *glyph = face ? FT_Get_Char_Index(face, unicode) : 0;
  return CAIRO_STATUS_SUCCESS;
}

// FreeType faces for cairo, opened from the file the pixel renderer uses.
// One library for the process, never released (faces may outlive any
// thread, held by cairo's caches); opening and closing faces take turns.
std::mutex& FreeTypeLock() {
  static std::mutex m;
  return m;
}

FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

void CloseFreeTypeFace(void* face) {
  std::lock_guard<std::mutex> guard(FreeTypeLock());
  FT_Done_Face(static_cast<FT_Face>(face));
}

// A cairo font face for the family's face file (the one the pixel renderer
// uses); for files, wrapped as above where the face needs it.
class FontFace {
 public:
  FontFace(const std::string& family, bool forFile) : info_(FindFontFace(family)) {
    const EFontError unusable("Cannot use the font \"" + family + "\" for vector output");
    FT_Face ft = nullptr;
    {
      std::lock_guard<std::mutex> guard(FreeTypeLock());
      if (!FreeType() || FT_New_Face(FreeType(), info_.file.c_str(), info_.index, &ft) != 0) throw unusable;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The cairo face closes the FreeType one when it goes.
    if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face_, &kFreeTypeFaceKey, ft, CloseFreeTypeFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face_);
      CloseFreeTypeFace(ft);
      throw unusable;
    }
    const char* format = FT_Get_Font_Format(ft);
    if (forFile && format && std::strcmp(format, "CFF") == 0) {
      cairo_font_face_t* outline = cairo_user_font_face_create();
      cairo_user_font_face_set_init_func(outline, InitOutlineFont);
      cairo_user_font_face_set_render_glyph_func(outline, RenderOutlineGlyph);
      cairo_user_font_face_set_unicode_to_glyph_func(outline, OutlineGlyphOf);
      // The user font owns the inner face from here on.
      cairo_font_face_set_user_data(outline, &kInnerFaceKey, face_, [](void* inner) {
        cairo_font_face_destroy(static_cast<cairo_font_face_t*>(inner));
      });
      face_ = outline;
    }
  }
  ~FontFace() { cairo_font_face_destroy(face_); }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  cairo_font_face_t* face() const { return face_; }
  const FontFaceInfo& info() const { return info_; }

 private:
  FontFaceInfo info_;
  cairo_font_face_t* face_ = nullptr;
};

// Faces are made once per family, use and thread, and kept while the thread
// lives: matching a family and opening its file cost far more than drawing a
// symbol. Not shared between threads: cairo serialises every use of a scaled
// font, glyph outlines written out included, and faces opened from a file
// name would all share one; from a FreeType face of its own each thread gets
// its own.
std::shared_ptr<const FontFace> SharedFontFace(const std::string& family, bool forFile) {
  thread_local std::map<std::pair<std::string, bool>, std::shared_ptr<const FontFace>> faces;
  auto& face = faces[{family, forFile}];
  if (!face) face = std::make_shared<const FontFace>(family, forFile);
  return face;
}

// font: the face of d's family, or nullptr when d has no text; it must
// outlive the surface, which writes the fonts out only when it is finished.
void Draw(cairo_t* cr, const SymbolDescription& d, const VectorStyle& style, const Frame& frame, const FontFace* font) {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  if (!TurnOf(style.angle).quarter) {  // the page around the turned symbol
    SetColour(cr, Shown(style.fill, style.invert));
    cairo_paint(cr);
  }
  cairo_transform(cr, &frame.matrix);
  if (!style.transparent) {
    SetColour(cr, Shown(style.background, style.invert));
    cairo_rectangle(cr, 0, 0, d.width * m, d.height * m);
    cairo_fill(cr);
  }
  SetColour(cr, Shown(style.ink, style.invert));
  for (const SymbolBar& bar : d.bars) cairo_rectangle(cr, bar.x * m, bar.top * m, bar.width * m, bar.height * m);
  cairo_fill(cr);
  if (d.texts.empty() || !font) return;

  cairo_set_font_face(cr, font->face());
  for (const SymbolText& t : d.texts) {
    const double em = d.fontEm * t.size * m;
    cairo_set_font_size(cr, em);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, t.text.c_str(), &extents);
    double x = t.x * m, baseline = t.y * m;
    if (t.anchor == TextAnchor::BaselineCentre) {
      x -= extents.x_advance / 2;
    } else {
      baseline += font->info().ascent * em;
    }
    if (t.opaque && !style.transparent) {
      SetColour(cr, Shown(style.background, style.invert));
      cairo_rectangle(cr, x, baseline - font->info().ascent * em, extents.x_advance,
                      (font->info().ascent + font->info().descent) * em);
      cairo_fill(cr);
    }
    SetColour(cr, Shown(style.ink, style.invert));
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, t.text.c_str());
  }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(static_cast<std::vector<std::uint8_t>*>(closure)->end(),
                                                             data, data + length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) { return CAIRO_STATUS_WRITE_ERROR; }
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw Exception(std::string("Cannot draw the vector picture: ") + cairo_status_to_string(status));
}

}  // namespace

PageSize VectorPageSize(const SymbolDescription& d, const VectorStyle& style) {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  return FrameOf(d.width * m, d.height * m, style.angle).page;
}

std::vector<std::uint8_t> WriteVectorSymbol(const SymbolDescription& d, const VectorStyle& style, VectorFormat format) {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  const Frame frame = FrameOf(d.width * m, d.height * m, style.angle);
  // SVG holds glyph outlines of its own; PDF and PostScript embed fonts.
  const auto font = d.texts.empty() ? nullptr : SharedFontFace(d.fontFamily, format != VectorFormat::Svg);
  std::vector<std::uint8_t> bytes;
  Surface surface;
  switch (format) {
    case VectorFormat::Svg:
      surface.reset(cairo_svg_surface_create_for_stream(AppendBytes, &bytes, frame.page.width, frame.page.height));
      break;
    case VectorFormat::Pdf:
      surface.reset(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, frame.page.width, frame.page.height));
      break;
    case VectorFormat::Eps:
      surface.reset(cairo_ps_surface_create_for_stream(AppendBytes, &bytes, frame.page.width, frame.page.height));
      cairo_ps_surface_set_eps(surface.get(), 1);
      break;
  }
  Check(cairo_surface_status(surface.get()));
  {
    Context cr(cairo_create(surface.get()));
    Check(cairo_status(cr.get()));
    Draw(cr.get(), d, style, frame, font.get());
    cairo_show_page(cr.get());
    Check(cairo_status(cr.get()));
  }
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()));
  return bytes;
}

std::unique_ptr<TBitmap> RasteriseVectorSymbol(const SymbolDescription& d, const VectorStyle& style,
                                               double dotsPerInch) {
  const double scale = dotsPerInch / 72.0;
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  const Frame frame = FrameOf(d.width * m, d.height * m, style.angle);
  // cairo's image surfaces stop at 32767 pixels a side.
  const double wide = std::ceil(frame.page.width * scale - 1e-9), high = std::ceil(frame.page.height * scale - 1e-9);
  if (!(wide <= 32767 && high <= 32767))
    throw Exception("The vector picture is too large to read back at " + std::to_string(std::lround(dotsPerInch)) +
                    " dpi");
  const int w = static_cast<int>(wide), h = static_cast<int>(high);
  const auto font = d.texts.empty() ? nullptr : SharedFontFace(d.fontFamily, false);
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  picture->SetSize(w, h);
  if (picture->Empty()) return picture;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  Check(cairo_surface_status(surface.get()));
  {
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);  // white paper beneath what is transparent
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    Draw(cr.get(), d, style, frame, font.get());
    Check(cairo_status(cr.get()));
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint8_t* dst = picture->ScanLine(y);
    for (int x = 0; x < w; ++x) std::memcpy(dst + 3 * x, src + 4 * x, 3);  // B, G, R of a native-endian word
  }
  return picture;
}

// --- symbols on pages of other documents ------------------------------------

#include "formats/vector/SymbolPainter.h"

struct SymbolPainter::Font {
  explicit Font(const std::string& family) : face(SharedFontFace(family, true)) {}
  std::shared_ptr<const FontFace> face;
};

SymbolPainter::SymbolPainter(const std::string& fontFamily)
    : font_(fontFamily.empty() ? nullptr : std::make_unique<Font>(fontFamily)) {}

SymbolPainter::~SymbolPainter() = default;

void SymbolPainter::Paint(cairo_t* cr, const SymbolDescription& d, const VectorStyle& style, double x, double y) const {
  const double m = style.moduleMillimetres * kPointsPerMillimetre;
  const Frame frame = FrameOf(d.width * m, d.height * m, style.angle);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, frame.page.width, frame.page.height);  // a turn's fill stays on its own patch
  cairo_clip(cr);
  Draw(cr, d, style, frame, d.texts.empty() || !font_ ? nullptr : font_->face.get());
  cairo_restore(cr);
}
