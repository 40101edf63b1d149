// SPDX-License-Identifier: Apache-2.0
// RotateBitmap: the no-op angles, the exact quarter and half turns, and the
// general nearest-pixel path. Angles turn clockwise on the screen, since rows
// grow downwards.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Canvas.h"  // TRect
#include "platform/ExtendedMath.h"
#include "platform/PixelKernels.h"
#include "platform/SysUtils.h"
#include "symbol/barcod.h"

// The double estimates below must be rounded to double at every step, not
// held in wider registers.
static_assert(FLT_EVAL_METHOD == 0, "RotateBitmap.cpp needs double arithmetic evaluated in double (SSE2, not x87)");

namespace {

struct TTurnedPoint {
  long long X = 0, Y = 0;
};

// The corners (Left, Top), (Right, Top), (Right, Bottom), (Left, Bottom) of
// rect turned by Angle degrees about (PX, PY).
std::array<TTurnedPoint, 4> RotateRectCorners(const TRect& rect, long long PX, long long PY, double Angle) {
  const double theta = CornerRadians(Angle);
  const long double c = std::cos(theta), s = std::sin(theta);
  const long long xs[4] = {rect.Left, rect.Right, rect.Right, rect.Left};
  const long long ys[4] = {rect.Top, rect.Top, rect.Bottom, rect.Bottom};
  std::array<TTurnedPoint, 4> corners;
  for (int i = 0; i < 4; ++i) {
    const long double dx = static_cast<long double>(xs[i] - PX), dy = static_cast<long double>(ys[i] - PY);
    corners[i].X = RoundHalfEven(dx * c - dy * s) + PX;
    corners[i].Y = RoundHalfEven(dx * s + dy * c) + PY;
  }
  return corners;
}

// Where the general path puts the turned picture: its size, and the offset
// of its top-left pixel in the turned plane.
struct TFrame {
  long long minX = 0, minY = 0, width = 0, height = 0;
};

TFrame FrameOf(int W, int H, double Angle) {
  const auto corners = RotateRectCorners(Rect(0, 0, W, H), 0, 0, Angle);
  TFrame f{corners[0].X, corners[0].Y, 0, 0};
  long long maxX = f.minX, maxY = f.minY;
  for (const TTurnedPoint& p : corners) {
    f.minX = std::min(f.minX, p.X);
    f.minY = std::min(f.minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
  // No extra pixel: the size is the span of the corners.
  f.width = maxX - f.minX;
  f.height = maxY - f.minY;
  return f;
}

std::string AngleText(double Angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", Angle);
  return text;
}

// Checked before the picture is touched, so that a refusal leaves it as it was.
void RequireRepresentable(long long width, long long height, double Angle) {
  const bool fits =
      width >= 0 && height >= 0 && width <= std::numeric_limits<int>::max() &&
      height <= std::numeric_limits<int>::max() &&
      (width == 0 || height == 0 ||
       TBitmap::StrideFor(static_cast<int>(width), pf24bit) <= TBitmap::kMaxBytes / static_cast<std::size_t>(height));
  if (!fits)
    throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: the turned picture would be " +
                          std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

void CopyPixel(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 3); }

// Copies n pixels, the i-th from src + i * step, into consecutive pixels at
// dst. All but the last move 4 bytes: the extra byte written is the next
// pixel's first, written again right after; the extra byte read lies in the
// same row unless the source pixel is the row's last, which the caller marks
// with lastColumn.
void GatherPixels(std::uint8_t* dst, const std::uint8_t* const* rows, std::size_t column, int n, bool lastColumn) {
  if (n <= 0) return;
  int x = 0;
  if (!lastColumn)
    for (; x < n - 1; ++x) std::memcpy(dst + static_cast<std::size_t>(x) * 3, rows[x] + column, 4);
  for (; x < n; ++x) CopyPixel(dst + static_cast<std::size_t>(x) * 3, rows[x] + column);
}

// 90: destination (x, y) takes source (y, H1 - x); 270: source (W1 - y, x).
void RotateQuarter(TBitmap& Bitmap, const TBitmap& Source, bool clockwise) {
  const int W1 = Source.Width() - 1, H1 = Source.Height() - 1;
  Bitmap.SetSize(H1 + 1, W1 + 1);
  // Each source row is looked up once, before the copy loops.
  std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(H1 + 1));
  for (int i = 0; i <= H1; ++i) rows[i] = Source.ScanLine(clockwise ? H1 - i : i);
  const int base = clockwise ? 0 : W1;
  const PixelKernels& kernels = Kernels();
  int y = 0;
  while (y <= W1) {
    // Source pixels of destination rows y .. y + 3, lowest first.
    const int first = clockwise ? y : W1 - y - 3;
    if (y + 3 <= W1 && first >= 0 && first + 5 <= W1) {
      std::uint8_t* const dst[4] = {Bitmap.ScanLine(y), Bitmap.ScanLine(y + 1), Bitmap.ScanLine(y + 2),
                                    Bitmap.ScanLine(y + 3)};
      const int done = kernels.transposeBlocks(dst, rows.data(), static_cast<std::size_t>(first), H1 + 1, !clockwise);
      for (int k = 0; k < 4; ++k) {
        const std::size_t column = static_cast<std::size_t>(std::abs(base - (y + k))) * 3;
        for (int x = done; x <= H1; ++x) CopyPixel(dst[k] + static_cast<std::size_t>(x) * 3, rows[x] + column);
      }
      y += 4;
    } else {
      const int column = std::abs(base - y);
      GatherPixels(Bitmap.ScanLine(y), rows.data(), static_cast<std::size_t>(column) * 3, H1 + 1, column == W1);
      ++y;
    }
  }
}

// 180: destination (x, y) takes source (W1 - x, H1 - y). Done in place, row
// against mirrored row, through one spare row instead of a copy of the picture.
void RotateHalf(TBitmap& Bitmap) {
  const int width = Bitmap.Width(), H1 = Bitmap.Height() - 1;
  if (width == 0) return;  // rows of no pixels: nothing to move
  const std::size_t used = static_cast<std::size_t>(width) * 3;
  const auto reverseRow = Kernels().reverseRow;
  std::vector<std::uint8_t> spare(used);
  for (int top = 0, bottom = H1; top <= bottom; ++top, --bottom) {
    std::uint8_t* const a = Bitmap.ScanLine(top);
    std::uint8_t* const b = Bitmap.ScanLine(bottom);
    std::memcpy(spare.data(), a, used);
    if (top != bottom) reverseRow(a, b, width);
    reverseRow(b, spare.data(), width);
  }
}

// Nearest integer, halves to even, of a double below 2^51 in magnitude:
// adding and taking away 1.5 * 2^52 leaves only the integer part, rounded in
// the default mode. Plain additions, so no flag or library call is involved.
inline double RoundedInDouble(double v) {
  constexpr double kShift = 0x1.8p52;
  return (v + kShift) - kShift;
}

// The first x in [lo, hi) where a predicate that turns from false to true
// once holds; hi if it never does.
template <class Pred>
int FirstTrue(int lo, int hi, Pred pred) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (pred(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

void FillPixels(std::uint8_t* dst, int count, const std::uint8_t fill[3]) {
  for (int i = 0; i < count; ++i, dst += 3) CopyPixel(dst, fill);
}

// Every destination pixel maps back to the nearest source pixel, or keeps
// FillColor. The result is defined by coordinates formed in extended
// precision and rounded half to even; two shortcuts keep it exactly that
// while making it fast:
// - Each coordinate is first estimated in double, and the extended form is
//   taken only where the estimate is too close to a half to decide. The
//   double estimate (three roundings to 53 bits) and the extended value (three
//   roundings to 64 bits) both lie within (2^-52 + 2^-63 + tiny) * M of the
//   exact tx * c - ty * s, M = |tx| + |ty|; so when the estimate is farther
//   than 2^-50 * M from every half, both round to the same integer.
// - Along a row, each rounded coordinate is monotonic in x (every rounding is
//   monotonic), so the pixels that land inside the source form one run; its
//   ends are found by bisection, and the rest of the row is fill.
// The tests compare the result with the plain per-pixel computation.
void RotateArbitrary(TBitmap& Bitmap, const TBitmap& Source, TColor FillColor, double Angle, const TFrame& frame) {
  const int W = Source.Width(), H = Source.Height();
  const double inverse = InverseRadians(Angle);
  const double s = std::sin(inverse), c = std::cos(inverse);

  Bitmap.SetSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
  const int width = Bitmap.Width(), height = Bitmap.Height();
  const std::uint8_t fill[3] = {GetBValue(FillColor), GetGValue(FillColor), GetRValue(FillColor)};
  const std::uint8_t* const sourceBase = H > 0 ? Source.ScanLine(0) : nullptr;
  const std::size_t sourceStride = Source.Stride();

  const auto largest = [](long long first, long long count) {
    return static_cast<double>(std::max(std::llabs(first), std::llabs(first + std::max(count - 1, 0LL))));
  };
  // Closer than this to an integer, the estimate decides; never, for frames
  // too large for the bound to leave any room.
  const double decided = 0.5 - 0x1p-50 * (largest(frame.minX, width) + largest(frame.minY, height));

  std::vector<double> xc(static_cast<std::size_t>(width)), xs(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const double tx = static_cast<double>(x + frame.minX);
    xc[x] = tx * c;
    xs[x] = tx * s;
  }
  for (int y = 0; y < height; ++y) {
    const long long ty = y + frame.minY;
    const double ys = static_cast<double>(ty) * s, yc = static_cast<double>(ty) * c;
    const auto sxAt = [&](int x) {
      const double u = xc[x] - ys, r = RoundedInDouble(u);
      if (std::fabs(u - r) < decided) return static_cast<long long>(r);
      return RoundHalfEven(static_cast<long double>(x + frame.minX) * c - static_cast<long double>(ty) * s);
    };
    const auto syAt = [&](int x) {
      const double v = xs[x] + yc, r = RoundedInDouble(v);
      if (std::fabs(v - r) < decided) return static_cast<long long>(r);
      return RoundHalfEven(static_cast<long double>(x + frame.minX) * s + static_cast<long double>(ty) * c);
    };
    // The run of x whose coordinate lies in [0, n), for a coordinate rising
    // or falling with x.
    const auto run = [&](const auto& at, bool rising, long long n) {
      if (rising)
        return std::pair{FirstTrue(0, width, [&](int x) { return at(x) >= 0; }),
                         FirstTrue(0, width, [&](int x) { return at(x) >= n; })};
      return std::pair{FirstTrue(0, width, [&](int x) { return at(x) < n; }),
                       FirstTrue(0, width, [&](int x) { return at(x) < 0; })};
    };
    const auto [ax, bx] = run(sxAt, c >= 0, W);
    const auto [ay, by] = run(syAt, s >= 0, H);
    const int x0 = std::max(ax, ay), x1 = std::max(x0, std::min(bx, by));

    std::uint8_t* const row = Bitmap.ScanLine(y);
    FillPixels(row, x0, fill);
    std::uint8_t* dst = row + static_cast<std::size_t>(x0) * 3;
    for (int x = x0; x < x1; ++x, dst += 3)
      CopyPixel(dst,
                sourceBase + static_cast<std::size_t>(syAt(x)) * sourceStride + static_cast<std::size_t>(sxAt(x)) * 3);
    FillPixels(dst, width - x1, fill);
  }
}

enum class TPath { None, Quarter90, Quarter270, Half, General };

TPath ChoosePath(double Angle) {
  if (Fraction(Angle) != 0) return TPath::General;
  // The truncated angle must be a 64-bit integer; beyond that no turn is meaningful.
  if (!(std::fabs(Angle) < 0x1p63))
    throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: angle out of range");
  switch (static_cast<long long>(Truncate(Angle))) {
    case 0:
    case 360:
    case 720:
    case -360: return TPath::None;
    case 90: return TPath::Quarter90;
    case 270: return TPath::Quarter270;
    case 180: return TPath::Half;
    // -90, -180, -270, 450 and the rest are not copied exactly: the general
    // path rounds them, which shifts the picture by one pixel and adds a fill
    // row or column.
    default: return TPath::General;
  }
}

}  // namespace

TTurnedSize RotatedSize(int Width, int Height, double Angle) {
  switch (ChoosePath(Angle)) {
    case TPath::None:
    case TPath::Half: return {Width, Height};
    case TPath::Quarter90:
    case TPath::Quarter270: return {Height, Width};
    case TPath::General: break;
  }
  const TFrame frame = FrameOf(Width, Height, Angle);
  return {frame.width, frame.height};
}

void RotateBitmap(TBitmap& Bitmap, TColor FillColor, double Angle) {
  if (!std::isfinite(Angle))
    throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: angle is not finite");
  const TPath path = ChoosePath(Angle);
  const int W = Bitmap.Width(), H = Bitmap.Height();
  TFrame frame;
  if (path == TPath::General) {
    frame = FrameOf(W, H, Angle);
    RequireRepresentable(frame.width, frame.height, Angle);
  } else if (path != TPath::None) {
    RequireRepresentable(path == TPath::Half ? W : H, path == TPath::Half ? H : W, Angle);
  }

  Bitmap.SetPixelFormat(pf24bit);
  // The no-op angles and the half turn need no copy of the picture.
  if (path == TPath::None) return;
  if (path == TPath::Half) return RotateHalf(Bitmap);
  // The picture's own pixels become the source, and the turn is drawn into
  // fresh ones: the same as turning from a copy, without copying.
  TBitmap source;
  source.Swap(Bitmap);
  Bitmap.SetPixelFormat(pf24bit);
  try {
    switch (path) {
      case TPath::Quarter90: RotateQuarter(Bitmap, source, true); break;
      case TPath::Quarter270: RotateQuarter(Bitmap, source, false); break;
      case TPath::General: RotateArbitrary(Bitmap, source, FillColor, Angle, frame); break;
      case TPath::None:
      case TPath::Half: break;
    }
  } catch (...) {
    Bitmap.Swap(source);  // out of memory, say: the picture stays as it was
    throw;
  }
}
