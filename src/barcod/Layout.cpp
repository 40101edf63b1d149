// DrawEan13: the 210 x 75 picture of a module pattern and its digits.
#include "Layout.h"

#include <algorithm>
#include <cstring>

#include "Canvas.h"
#include "Ean13.h"

namespace {

constexpr int kBarTop = 3;
constexpr int kGuardBarEnd = 71;  // exclusive: guard bars reach row 70
constexpr int kDataBarEnd = 58;   // exclusive: other bars reach row 57
constexpr int kTextTop = 58;
constexpr int kLeadingDigitLeft = 4;
constexpr int kLeftGroupLeft = 30;
constexpr int kRightGroupLeft = 121;

bool IsGuardModule(int k) { return k <= 3 || (k >= 46 && k <= 50) || k >= 93; }

// Characters first to last of the code (1-based, inclusive), joined by single spaces.
std::string Spaced(const std::string& code, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t pos = first; pos <= last && pos <= code.size(); ++pos) {
    if (!out.empty()) out += ' ';
    out += code[pos - 1];
  }
  return out;
}

}  // namespace

std::unique_ptr<TBitmap> DrawEan13(const std::string& Pattern, const std::string& Code, TColor BarColor, int FontSize) {
  auto picture = std::make_unique<TBitmap>();
  picture->SetWidth(kBarcodeWidth);
  picture->SetHeight(kBarcodeHeight);
  TCanvas& canvas = picture->Canvas();

  // Every dark module is a two-pixel bar from row 3 down to row 57, or row 70
  // for a guard. Drawn column by column that is thousands of scattered
  // writes; the same pixels come from drawing each bar's first row and
  // copying that row down, once for the rows all bars share and once for the
  // guards' longer ones.
  canvas.Pen.Color = BarColor;
  const int modules = std::min(static_cast<int>(kEan13Modules), static_cast<int>(Pattern.size()));
  auto drawRow = [&](int row, bool guardsOnly) {
    for (int k = 1; k <= modules; ++k) {
      if (Pattern[k - 1] != '1' || (guardsOnly && !IsGuardModule(k))) continue;
      canvas.MoveTo(2 * k + 13, row);
      canvas.LineTo(2 * k + 13, row + 1);
      canvas.MoveTo(2 * k + 14, row);
      canvas.LineTo(2 * k + 14, row + 1);
    }
  };
  auto copyRowDown = [&](int row, int end) {
    for (int y = row + 1; y < end; ++y) std::memcpy(picture->ScanLine(y), picture->ScanLine(row), picture->Stride());
  };
  drawRow(kBarTop, false);
  copyRowDown(kBarTop, kDataBarEnd);
  drawRow(kDataBarEnd, true);
  copyRowDown(kDataBarEnd, kGuardBarEnd);

  // Text after all bars: an opaque cell large enough to reach a bar covers it.
  canvas.Font.Name = "Arial";
  canvas.Font.Color = BarColor;
  canvas.Font.Size = FontSize;
  canvas.TextOut(kLeadingDigitLeft, kTextTop, Code.substr(0, 1));
  canvas.TextOut(kLeftGroupLeft, kTextTop, Spaced(Code, 2, 7));
  canvas.TextOut(kRightGroupLeft, kTextTop, Spaced(Code, 8, 13));
  return picture;
}
