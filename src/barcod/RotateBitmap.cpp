// RotateBitmap: the no-op angles, the exact quarter and half turns, and the
// general nearest-pixel path. Angles turn clockwise on the screen, since rows
// grow downwards.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ExtendedMath.h"
#include "SysUtils.h"
#include "barcod.h"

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
  const bool fits = width >= 0 && height >= 0 && width <= std::numeric_limits<int>::max() &&
                    height <= std::numeric_limits<int>::max() &&
                    (width == 0 || height == 0 ||
                     TBitmap::StrideFor(static_cast<int>(width), pf24bit) <=
                         TBitmap::kMaxBytes / static_cast<std::size_t>(height));
  if (!fits)
    throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: the turned picture would be " +
                          std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

void CopyPixel(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 3); }

// 90: destination (x, y) takes source (y, H1 - x); 270: source (W1 - y, x).
void RotateQuarter(TBitmap& Bitmap, const TBitmap& Source, bool clockwise) {
  const int W1 = Source.Width() - 1, H1 = Source.Height() - 1;
  Bitmap.SetSize(H1 + 1, W1 + 1);
  // Each source row is looked up once, before the copy loops.
  std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(H1 + 1));
  for (int i = 0; i <= H1; ++i) rows[i] = Source.ScanLine(clockwise ? H1 - i : i);
  const int base = clockwise ? 0 : W1;
  for (int y = 0; y <= W1; ++y) {
    std::uint8_t* dst = Bitmap.ScanLine(y);
    const std::size_t column = static_cast<std::size_t>(std::abs(base - y)) * 3;
    for (int x = 0; x <= H1; ++x) CopyPixel(dst + static_cast<std::size_t>(x) * 3, rows[x] + column);
  }
}

// 180: destination (x, y) takes source (W1 - x, H1 - y).
void RotateHalf(TBitmap& Bitmap, const TBitmap& Source) {
  const int W1 = Source.Width() - 1, H1 = Source.Height() - 1;
  for (int y = 0; y <= H1; ++y) {
    std::uint8_t* dst = Bitmap.ScanLine(y);
    const std::uint8_t* src = Source.ScanLine(H1 - y) + static_cast<std::size_t>(W1) * 3;
    for (int x = 0; x <= W1; ++x, dst += 3, src -= 3) CopyPixel(dst, src);
  }
}

// Every destination pixel maps back to the nearest source pixel, or keeps
// FillColor. Coordinates are formed in extended precision and rounded half to
// even: tx * c and ty * s are the same long double products whether they are
// taken per pixel or from a per-column or per-row table, so the tables below
// give exactly the per-pixel result.
void RotateArbitrary(TBitmap& Bitmap, const TBitmap& Source, TColor FillColor, double Angle, const TFrame& frame) {
  const int W = Source.Width(), H = Source.Height();
  const double inverse = InverseRadians(Angle);
  const long double s = std::sin(inverse), c = std::cos(inverse);

  Bitmap.SetSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
  Bitmap.Canvas().Brush.Color = FillColor;
  const int width = Bitmap.Width(), height = Bitmap.Height();
  const std::uint8_t fill[3] = {GetBValue(FillColor), GetGValue(FillColor), GetRValue(FillColor)};
  const std::uint8_t* const sourceBase = H > 0 ? Source.ScanLine(0) : nullptr;
  const std::size_t sourceStride = Source.Stride();

  std::vector<long double> xc(static_cast<std::size_t>(width)), xs(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const long double tx = static_cast<long double>(x + frame.minX);
    xc[x] = tx * c;
    xs[x] = tx * s;
  }
  for (int y = 0; y < height; ++y) {
    const long double ty = static_cast<long double>(y + frame.minY);
    const long double ys = ty * s, yc = ty * c;
    std::uint8_t* dst = Bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x, dst += 3) {
      const long long sx = RoundHalfEven(xc[x] - ys);
      const long long sy = RoundHalfEven(xs[x] + yc);
      if (static_cast<unsigned long long>(sx) < static_cast<unsigned long long>(W) &&
          static_cast<unsigned long long>(sy) < static_cast<unsigned long long>(H))
        CopyPixel(dst, sourceBase + static_cast<std::size_t>(sy) * sourceStride + static_cast<std::size_t>(sx) * 3);
      else
        CopyPixel(dst, fill);
    }
  }
}

enum class TPath { None, Quarter90, Quarter270, Half, General };

TPath ChoosePath(double Angle) {
  if (Fraction(Angle) != 0) return TPath::General;
  // The truncated angle must be a 64-bit integer; beyond that no turn is meaningful.
  if (!(std::fabs(Angle) < 0x1p63)) throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: angle out of range");
  switch (static_cast<long long>(Truncate(Angle))) {
    case 0: case 360: case 720: case -360: return TPath::None;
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

void RotateBitmap(TBitmap& Bitmap, TColor FillColor, double Angle) {
  if (!std::isfinite(Angle)) throw EInvalidGraphic("Cannot rotate by " + AngleText(Angle) + " degrees: angle is not finite");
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
  // The no-op angles need no copy: nothing reads it.
  if (path == TPath::None) return;
  TBitmap source;
  source.Assign(Bitmap);
  switch (path) {
    case TPath::Quarter90: RotateQuarter(Bitmap, source, true); break;
    case TPath::Quarter270: RotateQuarter(Bitmap, source, false); break;
    case TPath::Half: RotateHalf(Bitmap, source); break;
    case TPath::General: RotateArbitrary(Bitmap, source, FillColor, Angle, frame); break;
    case TPath::None: break;
  }
}
