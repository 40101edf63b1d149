// SPDX-License-Identifier: Apache-2.0
// RotateBitmap and InvertBitmap on any small picture (0 x 0 up to 320 a side,
// either pixel format) and any double angle, NaN and infinities included.
// Either every pixel has its own colour, so that each destination pixel tells
// which source pixel it took, or the pixels come from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "FuzzCheck.h"
#include "TurnGeometry.h"
#include "platform/Bitmap.h"
#include "platform/SysUtils.h"
#include "symbol/barcod.h"

namespace {

constexpr int kMaxSide = 320;  // a 320 x 320 picture at 45 degrees is 453 x 453

double PickAngle(FuzzedDataProvider& in) {
  // clang-format off
  static const double kNotable[] = {
      0, 90, 180, 270, 360, 720, -360, -90, -180, -270, 450, 45, 30, 1, 90.5, -0.0, 1e-300, -1e-300,
      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min(), 0x1p63, -0x1p63,
      0x1p63 - 1024, 9.2233720368547758e18, 1e300, 360.0000000000001, 89.99999999999999};
  // clang-format on
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: {  // any bit pattern
      const auto bits = in.ConsumeIntegral<std::uint64_t>();
      double a;
      std::memcpy(&a, &bits, sizeof a);
      return a;
    }
    case 1: return in.ConsumeIntegral<std::int16_t>();
    case 2: return in.ConsumeIntegral<std::int16_t>() + in.ConsumeIntegral<std::uint16_t>() / 65536.0;
    case 3: return kNotable[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNotable) - 1)];
    case 4: return 90.0 * in.ConsumeIntegral<std::int32_t>();
    default: return static_cast<double>(in.ConsumeIntegral<std::int64_t>());
  }
}

struct Snapshot {
  int width, height;
  TPixelFormat format;
  std::vector<std::uint8_t> bytes;
  explicit Snapshot(const TBitmap& b) : width(b.Width()), height(b.Height()), format(b.PixelFormat()) {
    for (int y = 0; y < height; ++y) bytes.insert(bytes.end(), b.ScanLine(y), b.ScanLine(y) + b.Stride());
  }
  bool operator==(const Snapshot&) const = default;
};

void CheckPaddingIsZero(const TBitmap& b) {
  const std::size_t used = static_cast<std::size_t>(b.Width()) * b.BytesPerPixel();
  for (int y = 0; y < b.Height(); ++y)
    for (std::size_t i = used; i < b.Stride(); ++i)
      FUZZ_CHECK(b.ScanLine(y)[i] == 0, "padding byte %zu of row %d", i, y);
}

bool IsNoOp(double a) { return a == 0 || a == 360 || a == 720 || a == -360; }

void CheckInvert(const TBitmap& original) {
  TBitmap b;
  b.Assign(original);
  InvertBitmap(b);
  FUZZ_CHECK(b.PixelFormat() == pf24bit, "inverted picture not 24-bit");
  FUZZ_CHECK(b.Width() == original.Width() && b.Height() == original.Height(), "inversion changed the size");
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      FUZZ_CHECK(b.Pixel(x, y) == (~original.Pixel(x, y) & 0xFFFFFFu), "pixel (%d, %d) not complemented", x, y);
  CheckPaddingIsZero(b);
  InvertBitmap(b);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      FUZZ_CHECK(b.Pixel(x, y) == original.Pixel(x, y), "inverting twice changed pixel (%d, %d)", x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int W = in.ConsumeIntegralInRange<int>(0, kMaxSide);
  const int H = in.ConsumeIntegralInRange<int>(0, kMaxSide);
  const TPixelFormat format = in.ConsumeBool() ? pf24bit : pfDevice;
  const TColor fill = in.ConsumeIntegral<std::uint32_t>();
  const double angle = PickAngle(in);
  const bool distinct = in.ConsumeBool();
  const TColor key = in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
  const std::vector<std::uint8_t> paint = in.ConsumeRemainingBytes<std::uint8_t>();

  TBitmap picture;
  picture.SetPixelFormat(format);
  picture.SetSize(W, H);
  std::unordered_set<TColor> colours;
  std::size_t k = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      TColor c = clWhite;
      if (distinct) {
        c = (static_cast<TColor>(y * W + x)) ^ key;
      } else if (!paint.empty()) {
        c = RGB(paint[k % paint.size()], paint[(k + 1) % paint.size()], paint[(k + 2) % paint.size()]);
        k += 3;
      }
      picture.SetPixel(x, y, c);
      colours.insert(c);
    }
  TBitmap original;
  original.Assign(picture);
  const Snapshot before(picture);

  CheckInvert(original);

  try {
    RotateBitmap(picture, fill, angle);
  } catch (const EInvalidGraphic& e) {
    // Refused only for an angle that is no number, or whose whole turns cannot be counted.
    const bool refusable = !std::isfinite(angle) || (std::trunc(angle) == angle && std::fabs(angle) >= 0x1p63);
    FUZZ_CHECK(refusable, "refused %.17g for %d x %d: %s", angle, W, H, e.what());
    FUZZ_CHECK(Snapshot(picture) == before, "a refused turn by %.17g changed the picture", angle);
    return 0;
  } catch (const std::exception& e) { FUZZ_CHECK(false, "unexpected error at %.17g: %s", angle, e.what()); }
  FUZZ_CHECK(std::isfinite(angle), "turned by %g", angle);
  FUZZ_CHECK(picture.PixelFormat() == pf24bit, "turned picture not 24-bit");
  CheckPaddingIsZero(picture);
  const int w = picture.Width(), h = picture.Height();
  const TColor fill24 = fill & 0xFFFFFFu;

  if (IsNoOp(angle) || angle == 180) {
    FUZZ_CHECK(w == W && h == H, "%.17g changed the size to %d x %d", angle, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TColor expected = IsNoOp(angle) ? original.Pixel(x, y) : original.Pixel(W - 1 - x, H - 1 - y);
        FUZZ_CHECK(picture.Pixel(x, y) == expected, "%.17g: pixel (%d, %d)", angle, x, y);
      }
    return 0;
  }
  if (angle == 90 || angle == 270) {
    FUZZ_CHECK(w == H && h == W, "%.17g gave %d x %d from %d x %d", angle, w, h, W, H);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TColor expected = angle == 90 ? original.Pixel(y, H - 1 - x) : original.Pixel(W - 1 - y, x);
        FUZZ_CHECK(picture.Pixel(x, y) == expected, "%.17g: pixel (%d, %d)", angle, x, y);
      }
    return 0;
  }

  // The general path: size within a pixel of the turned corners' span, every
  // pixel the fill or a source pixel near where it maps back to.
  const TurnGeometry g(W, H, angle);
  FUZZ_CHECK(g.SizeFits(w, h), "%.17g: %d x %d from %d x %d; corners span %.3f x %.3f", angle, w, h, W, H, g.width,
             g.height);
  const bool fillIsSource = colours.count(fill24) != 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor c = picture.Pixel(x, y);
      double u, v;
      g.Source(x, y, u, v);
      const bool wellInside = u >= 1.5 && v >= 1.5 && u <= W - 2.5 && v <= H - 2.5;
      if (c == fill24 && !fillIsSource) {
        FUZZ_CHECK(!wellInside, "%.17g: pixel (%d, %d) is fill but maps to (%.2f, %.2f) in %d x %d", angle, x, y, u, v,
                   W, H);
        continue;
      }
      FUZZ_CHECK(colours.count(c) != 0, "%.17g: pixel (%d, %d) has colour %06x, neither fill nor source", angle, x, y,
                 c);
      if (distinct && !(c == fill24)) {
        const TColor index = c ^ key;
        const int sx = static_cast<int>(index % static_cast<TColor>(W)), sy = static_cast<int>(index / W);
        FUZZ_CHECK(std::fabs(sx - u) <= 1.25 && std::fabs(sy - v) <= 1.25,
                   "%.17g: pixel (%d, %d) took source (%d, %d), maps back to (%.2f, %.2f)", angle, x, y, sx, sy, u, v);
      }
    }
  return 0;
}
