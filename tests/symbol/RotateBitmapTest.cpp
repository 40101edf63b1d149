// SPDX-License-Identifier: Apache-2.0
// RotateBitmap: sizes, exact turns, the general path against a plain computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/SysUtils.h"
#include "reader/DecodeEan13.h"
#include "symbol/barcod.h"

namespace {

// Every fixture pixel has its own colour: red and green carry the pixel's
// index, blue has its top bit set. kFill has it clear, so it never looks like
// a fixture pixel.
constexpr TColor kFill = RGB(0x12, 0x34, 0x56);

TColor FixtureColor(int index) {
  return RGB(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8),
             static_cast<std::uint8_t>(0x80 | ((index >> 16) & 0x7F)));
}

std::unique_ptr<TBitmap> Fixture(int width, int height, TPixelFormat format = pf24bit) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(format);
  b->SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b->SetPixel(x, y, FixtureColor(y * width + x));
  return b;
}

std::unique_ptr<TBitmap> Copy(const TBitmap& b) {
  auto c = std::make_unique<TBitmap>();
  c->Assign(b);
  return c;
}

// "" when both pictures have the same format, size and pixels; else the first difference.
std::string Difference(const TBitmap& actual, const TBitmap& expected) {
  if (actual.PixelFormat() != expected.PixelFormat()) return "pixel formats differ";
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
    return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) + ", expected " +
           std::to_string(expected.Width()) + "x" + std::to_string(expected.Height());
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.Pixel(x, y) != expected.Pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

using SourceOf = std::function<std::optional<std::pair<int, int>>(int x, int y)>;

// The picture whose pixel (x, y) is source pixel from(x, y), or kFill where that is empty.
std::unique_ptr<TBitmap> Mapped(const TBitmap& source, int width, int height, const SourceOf& from) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf24bit);
  b->SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto s = from(x, y);
      b->SetPixel(x, y, s ? source.Pixel(s->first, s->second) : kFill);
    }
  return b;
}

// The general turn computed the plain way, pixel by pixel, straight from its
// definition: corner angle Angle * (pi/180) and inverse angle (-Angle * pi) / 180,
// each in extended precision, rounded to double; double sine and cosine;
// coordinates formed in extended precision and rounded half to even.
std::unique_ptr<TBitmap> TurnedPlainly(const TBitmap& source, TColor fill, double angle) {
  const long double piOver180 = 0.0174532925199432957692369076848861271L;
  const long double pi = 3.14159265358979323846264338327950288L;
  const long long W = source.Width(), H = source.Height();

  const double theta = static_cast<double>(angle * piOver180);
  const double ct = std::cos(theta), st = std::sin(theta);
  const long long cx[4] = {0, W, W, 0}, cy[4] = {0, 0, H, H};
  long long minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const long long X = std::llrint(static_cast<long double>(cx[i]) * ct - static_cast<long double>(cy[i]) * st);
    const long long Y = std::llrint(static_cast<long double>(cx[i]) * st + static_cast<long double>(cy[i]) * ct);
    minX = std::min(minX, X), maxX = std::max(maxX, X);
    minY = std::min(minY, Y), maxY = std::max(maxY, Y);
  }

  const double inverse = static_cast<double>((-static_cast<long double>(angle) * pi) / 180);
  const double c = std::cos(inverse), s = std::sin(inverse);
  auto out = std::make_unique<TBitmap>();
  out->SetPixelFormat(pf24bit);
  out->SetSize(static_cast<int>(maxX - minX), static_cast<int>(maxY - minY));
  for (int y = 0; y < out->Height(); ++y)
    for (int x = 0; x < out->Width(); ++x) {
      const long double tx = x + minX, ty = y + minY;
      const long long sx = std::llrint(tx * c - ty * s), sy = std::llrint(tx * s + ty * c);
      const bool inside = sx >= 0 && sx < W && sy >= 0 && sy < H;
      out->SetPixel(x, y, inside ? source.Pixel(static_cast<int>(sx), static_cast<int>(sy)) : fill);
    }
  return out;
}

bool IsExactAngle(double a) {
  for (double e : {0.0, 360.0, 720.0, -360.0, 90.0, 180.0, 270.0})
    if (a == e) return true;
  return false;
}

TEST(RotateBitmap, TurnedSizeOfTheBarcodePicture) {
  struct Case {
    double angle;
    int width, height;
  };
  // clang-format off
  const Case cases[] = {
      {0, 210, 75},     {360, 210, 75},  {720, 210, 75},   {-360, 210, 75},  {90, 75, 210},
      {270, 75, 210},   {180, 210, 75},  {45, 201, 202},   {1, 211, 79},     {90.5, 77, 211},
      // -37.5 rounds to -38: one pixel wider than rounding halves up would give.
      {30, 220, 170},
      {-90, 75, 210},   {450, 75, 210},  {-270, 75, 210},  {-180, 210, 75},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    auto b = Fixture(210, 75, pfDevice);
    RotateBitmap(*b, kFill, c.angle);
    EXPECT_EQ(b->Width(), c.width);
    EXPECT_EQ(b->Height(), c.height);
    EXPECT_EQ(b->PixelFormat(), pf24bit);
  }
}

// Where the source's top-left pixel lands shows the turned corners' minimum:
// at 45 the corners are (0,0), (148,148), (95,202), (-53,53); at 30 they are
// (0,0), (182,105), (144,170), (-38,65).
TEST(RotateBitmap, TurnedCornersPlaceTheSourceOrigin) {
  struct Case {
    double angle;
    int x, y;
  };
  for (const Case& c : {Case{45, 53, 0}, Case{30, 38, 0}}) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    auto b = Fixture(210, 75);
    RotateBitmap(*b, kFill, c.angle);
    EXPECT_EQ(b->Pixel(c.x, c.y), FixtureColor(0));
    EXPECT_EQ(b->Pixel(0, 0), kFill);
  }
}

// No symmetry, so that a wrong mapping shows; odd widths, so that rows are
// padded; sizes below and above the blocks the exact turns copy at once.
// Widths and heights that are multiples of 4 leave rows without padding, so
// that a copy reading or writing past a row's pixels leaves the picture
// (which the sanitizer build reports).
TEST(RotateBitmap, MapsEveryPixelOfAnAsymmetricPicture) {
  using P = std::optional<std::pair<int, int>>;
  for (auto [W, H] : {std::pair{5, 3}, {17, 9}, {210, 75}, {4, 4}, {8, 12}, {212, 8}, {4, 9}, {212, 75}}) {
    const int W1 = W - 1, H1 = H - 1;
    struct Case {
      double angle;
      int width, height;
      SourceOf from;
    };
    // clang-format off
    const Case cases[] = {
        {90, H, W, [=](int x, int y) -> P { return {{y, H1 - x}}; }},
        {270, H, W, [=](int x, int y) -> P { return {{W1 - y, x}}; }},
        {180, W, H, [=](int x, int y) -> P { return {{W1 - x, H1 - y}}; }},
        // Not the exact quarter and half turns: rounding shifts them by one
        // pixel, leaving a row or column of fill and losing a source edge.
        {-90, H, W, [=](int x, int y) -> P { return y == 0 ? P{} : P{{W - y, x}}; }},
        {450, H, W, [=](int x, int y) -> P { return x == 0 ? P{} : P{{y, H - x}}; }},
        {-270, H, W, [=](int x, int y) -> P { return x == 0 ? P{} : P{{y, H - x}}; }},
        {-180, W, H, [=](int x, int y) -> P { return x == 0 || y == 0 ? P{} : P{{W - x, H - y}}; }},
        {0, W, H, [](int x, int y) -> P { return {{x, y}}; }},
        {-360, W, H, [](int x, int y) -> P { return {{x, y}}; }},
    };
    // clang-format on
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " by " + std::to_string(c.angle));
      auto source = Fixture(W, H, pfDevice);
      auto b = Copy(*source);
      RotateBitmap(*b, kFill, c.angle);
      EXPECT_EQ(Difference(*b, *Mapped(*source, c.width, c.height, c.from)), "");
    }
  }
}

TEST(RotateBitmap, RepeatedExactTurnsRestoreThePicture) {
  struct Case {
    double angle;
    int times;
  };
  for (const Case& c : {Case{90, 4}, Case{270, 4}, Case{180, 2}}) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    auto source = Fixture(7, 4);
    auto b = Copy(*source);
    for (int i = 0; i < c.times; ++i) RotateBitmap(*b, kFill, c.angle);
    EXPECT_EQ(Difference(*b, *source), "");
  }
}

// The general path, however it is computed, gives exactly the plain per-pixel result.
TEST(RotateBitmap, GeneralPathMatchesThePlainComputation) {
  std::vector<std::unique_ptr<TBitmap>> sources;
  for (auto [w, h] : {std::pair{5, 3}, {1, 1}, {2, 7}, {210, 75}}) sources.push_back(Fixture(w, h));
  std::vector<double> angles;
  for (int a = -400; a <= 800; ++a)
    if (!IsExactAngle(a)) angles.push_back(a);
  for (double a : {0.5, -0.5, 1e-9, -1e-9, 29.5, 30.25, 44.999, 89.75, 90.5, 179.999, 180.001, 269.5, -90.5, 359.75,
                   12345.678, -98765.4321, 1e15})
    angles.push_back(a);
  for (const auto& source : sources)
    for (double angle : angles) {
      auto b = Copy(*source);
      RotateBitmap(*b, kFill, angle);
      const std::string diff = Difference(*b, *TurnedPlainly(*source, kFill, angle));
      if (!diff.empty()) ADD_FAILURE() << source->Width() << "x" << source->Height() << " by " << angle << ": " << diff;
    }
}

// Beyond 2048 pixels the extended-precision products stop being exact, so the
// last bits of each coordinate matter.
TEST(RotateBitmap, GeneralPathMatchesThePlainComputationOnALongPicture) {
  auto source = Fixture(3001, 2);
  for (double angle : {1.0, 30.0, 45.0, -60.0, 123.25, 181.0, 300.5}) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    auto b = Copy(*source);
    RotateBitmap(*b, kFill, angle);
    EXPECT_EQ(Difference(*b, *TurnedPlainly(*source, kFill, angle)), "");
  }
}

TEST(RotateBitmap, GeneralPathOnTheBarcodeMatchesThePlainComputation) {
  auto upright = CreateEan13Bitmap("4370148114997", clBlack, 10, 0, clRed, false, false, false);
  ASSERT_TRUE(upright);
  for (double angle : {1.0, 30.0, 45.0, -90.0, 450.0, 90.5, 200.0, -1.0, 337.5}) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    auto b = Copy(*upright);
    RotateBitmap(*b, clRed, angle);
    EXPECT_EQ(Difference(*b, *TurnedPlainly(*upright, clRed, angle)), "");
  }
}

TEST(RotateBitmap, RefusesAnglesItCannotTurnByAndLeavesThePicture) {
  struct Case {
    const char* name;
    double angle;
    int width, height;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 5, 3},
      {"infinity", inf, 5, 3},
      {"minus infinity", -inf, 5, 3},
      {"beyond a 64-bit integer", 1e19, 5, 3},
      {"largest double", -std::numeric_limits<double>::max(), 5, 3},
      // 45 degrees on a long thin picture: far too many pixels to hold.
      {"turned size too large", 45, 1000000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = Fixture(c.width, c.height, pfDevice);
    auto before = Copy(*b);
    try {
      RotateBitmap(*b, kFill, c.angle);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot rotate by"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Difference(*b, *before), "");
  }
}

TEST(RotateBitmap, TurnedBarcodeStillReads) {
  for (std::int16_t angle : {0, 90, 180, 270}) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    auto b = CreateEan13Bitmap("4370148114997", clBlack, 10, angle, clRed, false, false, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(DecodeEan13(*b), "4370148114997");
  }
}

}  // namespace
