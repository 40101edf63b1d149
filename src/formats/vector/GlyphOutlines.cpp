// SPDX-License-Identifier: Apache-2.0
// Glyph outlines through FreeType: unhinted, at the character size and with
// the transform given, turned upside down into y-down device space, and
// quadratic pieces raised to cubic ones in 1/256 units.
#include "formats/vector/GlyphOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <tuple>

#include "formats/vector/VectorNumbers.h"
#include "platform/SysUtils.h"

namespace {

// One FreeType library for the process, never released; opening and closing
// faces take turns.
std::mutex& LibraryLock() {
  static std::mutex& m = *new std::mutex;  // never destroyed: faces close as late as the process ends
  return m;
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

EFontError Unusable(const std::string& family) {
  return EFontError("Cannot use the font \"" + family + "\" for vector output");
}

// FreeType's 26.6 as 1/256 units.
std::int32_t Fixed(FT_Pos v) { return static_cast<std::int32_t>(v * 4); }

struct Decomposition {
  GlyphOutline* glyph;
  OutlinePoint current;
  bool open = false;
};

void Close(Decomposition& d) {
  if (d.open) d.glyph->ops.push_back(GlyphOutline::Op::Close);
  d.open = false;
}

int MoveTo(const FT_Vector* to, void* user) {
  auto& d = *static_cast<Decomposition*>(user);
  Close(d);
  d.current = {Fixed(to->x), Fixed(to->y)};
  d.glyph->ops.push_back(GlyphOutline::Op::Move);
  d.glyph->points.push_back(d.current);
  d.open = true;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& d = *static_cast<Decomposition*>(user);
  d.current = {Fixed(to->x), Fixed(to->y)};
  d.glyph->ops.push_back(GlyphOutline::Op::Line);
  d.glyph->points.push_back(d.current);
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto& d = *static_cast<Decomposition*>(user);
  d.current = {Fixed(to->x), Fixed(to->y)};
  d.glyph->ops.push_back(GlyphOutline::Op::Curve);
  d.glyph->points.insert(d.glyph->points.end(),
                         {{Fixed(c1->x), Fixed(c1->y)}, {Fixed(c2->x), Fixed(c2->y)}, d.current});
  return 0;
}

// A quadratic piece as the cubic with the same curve, its control points
// rounded toward zero in 1/256 units (as cairo rounds them).
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& d = *static_cast<Decomposition*>(user);
  const OutlinePoint p0 = d.current, c{Fixed(control->x), Fixed(control->y)}, p3{Fixed(to->x), Fixed(to->y)};
  const auto third = [](std::int32_t from, std::int32_t toward) {
    return static_cast<std::int32_t>(from + 2.0 / 3.0 * (toward - from));
  };
  d.current = p3;
  d.glyph->ops.push_back(GlyphOutline::Op::Curve);
  d.glyph->points.insert(d.glyph->points.end(),
                         {{third(p0.x, c.x), third(p0.y, c.y)}, {third(p3.x, c.x), third(p3.y, c.y)}, p3});
  return 0;
}

void AppendPoint(std::string& out, OutlinePoint p) {
  AppendNumber(out, p.x / 256.0);
  out.push_back(' ');
  AppendNumber(out, p.y / 256.0);
}

// The outline written once for SVG and once as PDF (and EPS) operators.
void WriteOut(GlyphOutline& g) {
  std::size_t at = 0;
  for (GlyphOutline::Op op : g.ops) {
    switch (op) {
      case GlyphOutline::Op::Move:
        if (!g.svg.empty()) g.svg.push_back(' ');
        g.svg += "M ";
        AppendPoint(g.svg, g.points[at]);
        AppendPoint(g.operators, g.points[at]);
        g.operators += " m\n";
        ++at;
        break;
      case GlyphOutline::Op::Line:
        g.svg += " L ";
        AppendPoint(g.svg, g.points[at]);
        AppendPoint(g.operators, g.points[at]);
        g.operators += " l\n";
        ++at;
        break;
      case GlyphOutline::Op::Curve:
        g.svg += " C ";
        for (int i = 0; i < 3; ++i) {
          AppendPoint(g.svg, g.points[at + i]);
          AppendPoint(g.operators, g.points[at + i]);
          if (i < 2) g.svg.push_back(' '), g.operators.push_back(' ');
        }
        g.operators += " c\n";
        at += 3;
        break;
      case GlyphOutline::Op::Close:
        g.svg += " Z";
        g.operators += "h\n";
        break;
    }
  }
}

}  // namespace

struct GlyphSet::Face {
  FT_Face face = nullptr;
  ~Face() {
    std::lock_guard<std::mutex> guard(LibraryLock());
    if (face) FT_Done_Face(face);
  }
};

GlyphSet::GlyphSet(const std::string& file, int index, const GlyphScale& scale, const std::string& family)
    : face_(std::make_unique<Face>()) {
  {
    std::lock_guard<std::mutex> guard(LibraryLock());
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face_->face) != 0) {
      face_->face = nullptr;
      throw Unusable(family);
    }
  }
  FT_Matrix shape{scale.xx, scale.xy, scale.yx, scale.yy};
  FT_Set_Transform(face_->face, &shape, nullptr);
  if (!FT_IS_SCALABLE(face_->face) || face_->face->units_per_EM == 0 ||
      FT_Set_Char_Size(face_->face, scale.width, scale.height, 0, 0) != 0)
    throw Unusable(family);
  unitsPerEm_ = face_->face->units_per_EM;
}

GlyphSet::~GlyphSet() {
  for (auto& slot : latin1_) delete slot.load(std::memory_order_relaxed);
}

const GlyphOutline& GlyphSet::Outline(char32_t ch) const {
  if (ch < latin1_.size())
    if (const GlyphOutline* g = latin1_[ch].load(std::memory_order_acquire)) return *g;
  return Load(ch);
}

const GlyphOutline& GlyphSet::Load(char32_t ch) const {
  std::lock_guard<std::mutex> guard(lock_);
  if (ch < latin1_.size()) {
    if (const GlyphOutline* g = latin1_[ch].load(std::memory_order_acquire)) return *g;
  } else if (auto it = loaded_.find(ch); it != loaded_.end()) {
    return *it->second;
  }
  auto glyph = std::make_unique<GlyphOutline>();
  const FT_Face face = face_->face;
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch),
                    FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_LINEAR_DESIGN) == 0) {
    glyph->designAdvance = face->glyph->linearHoriAdvance;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline& outline = face->glyph->outline;
      const FT_Matrix upsideDown{0x10000, 0, 0, -0x10000};
      FT_Outline_Transform(&outline, &upsideDown);
      static constexpr FT_Outline_Funcs kFuncs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
      Decomposition d{glyph.get(), {}, false};
      if (FT_Outline_Decompose(&outline, &kFuncs, &d) == 0) {
        Close(d);
      } else {
        glyph->ops.clear();
        glyph->points.clear();
      }
    }
  }
  if (!glyph->points.empty()) {
    glyph->low = glyph->high = glyph->points.front();
    for (const OutlinePoint& p : glyph->points) {
      glyph->low = {std::min(glyph->low.x, p.x), std::min(glyph->low.y, p.y)};
      glyph->high = {std::max(glyph->high.x, p.x), std::max(glyph->high.y, p.y)};
    }
  }
  WriteOut(*glyph);
  const GlyphOutline* raw = glyph.get();
  if (ch < latin1_.size()) {
    latin1_[ch].store(glyph.release(), std::memory_order_release);
  } else {
    loaded_.emplace(ch, std::move(glyph));
  }
  return *raw;
}

std::shared_ptr<const GlyphSet> GlyphsFor(const std::string& file, int index, const GlyphScale& scale,
                                          const std::string& family) {
  using Key = std::tuple<std::string, int, GlyphScale>;
  // The last answer of this thread first: a batch asks for the same set again and again.
  thread_local std::shared_ptr<const GlyphSet> last;
  thread_local Key lastKey;
  if (last && std::get<1>(lastKey) == index && std::get<2>(lastKey) == scale && std::get<0>(lastKey) == file)
    return last;

  // Never destroyed: sets may outlive this at exit in other threads' caches.
  static std::mutex& lock = *new std::mutex;
  static auto& sets = *new std::map<Key, std::shared_ptr<const GlyphSet>>;
  constexpr std::size_t kKept = 32;
  std::shared_ptr<const GlyphSet> set, evicted;  // evicted goes after the lock
  {
    std::lock_guard<std::mutex> guard(lock);
    Key key{file, index, scale};
    if (auto it = sets.find(key); it != sets.end()) {
      set = it->second;
    } else {
      set = std::make_shared<const GlyphSet>(file, index, scale, family);
      if (sets.size() >= kKept) {
        evicted = std::move(sets.begin()->second);
        sets.erase(sets.begin());
      }
      sets.emplace(std::move(key), set);
    }
  }
  last = set;
  lastKey = Key{file, index, scale};
  return set;
}
