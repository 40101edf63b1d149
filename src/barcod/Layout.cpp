#include "Layout.h"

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

  canvas.Pen.Color = BarColor;
  for (int k = 1; k <= static_cast<int>(kEan13Modules) && k <= static_cast<int>(Pattern.size()); ++k) {
    if (Pattern[k - 1] != '1') continue;
    const int end = IsGuardModule(k) ? kGuardBarEnd : kDataBarEnd;
    canvas.MoveTo(2 * k + 13, kBarTop);
    canvas.LineTo(2 * k + 13, end);
    canvas.MoveTo(2 * k + 14, kBarTop);
    canvas.LineTo(2 * k + 14, end);
  }

  // Text after all bars: an opaque cell large enough to reach a bar covers it.
  canvas.Font.Name = "Arial";
  canvas.Font.Color = BarColor;
  canvas.Font.Size = FontSize;
  canvas.TextOut(kLeadingDigitLeft, kTextTop, Code.substr(0, 1));
  canvas.TextOut(kLeftGroupLeft, kTextTop, Spaced(Code, 2, 7));
  canvas.TextOut(kRightGroupLeft, kTextTop, Spaced(Code, 8, 13));
  return picture;
}
