// SPDX-License-Identifier: Apache-2.0
// The symbol's geometry in modules: bars from the pattern, the digits where
// the chosen layout puts them, an add-on to the right.
#include "symbol/SymbolDescription.h"

#include <algorithm>

#include "symbol/AddOn.h"

namespace {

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

// Runs of dark modules of the same height become one bar each.
void AddBars(std::vector<SymbolBar>& bars, const std::string& pattern, std::size_t modules, double left, double top,
             auto heightOf, auto isGuard) {
  for (std::size_t k = 1; k <= modules; ++k) {
    if (pattern[k - 1] != '1') continue;
    const double height = heightOf(static_cast<int>(k));
    const double x = left + static_cast<double>(k - 1);
    if (!bars.empty() && bars.back().x + bars.back().width == x && bars.back().height == height &&
        bars.back().top == top) {
      bars.back().width += 1;
      continue;
    }
    bars.push_back({x, top, 1, height, isGuard(static_cast<int>(k))});
  }
}

// The add-on's bars from module start and its digits above them; the module after its last bar.
double AddAddOn(SymbolDescription& d, const std::string& AddOn, double start, double barTop, double guardEnd,
                const SymbolStyle& style) {
  // The add-on's digits stand above its bars, whose tops come down below
  // them; its bars end with the main symbol's guards.
  const std::string pattern = BuildAddOnPattern(AddOn);
  const double digitsBaseline = barTop + kDigitRise * style.fontEm;
  const double top = style.text ? digitsBaseline + 0.5 : barTop;
  AddBars(
      d.bars, pattern, pattern.size(), start, top, [&](int) { return guardEnd - top; }, [](int) { return false; });
  if (style.text)
    for (std::size_t i = 0; i < AddOn.size(); ++i)
      d.texts.push_back({AddOn.substr(i, 1), start + 4 + 9.0 * static_cast<double>(i) + 3.5, digitsBaseline,
                         TextAnchor::BaselineCentre});
  return start + static_cast<double>(pattern.size());
}

}  // namespace

void EndSymbol(SymbolDescription& d, const std::string& AddOn, double left, double right, double quietRight,
               double barTop, double guardEnd, double bottom, const SymbolStyle& style) {
  if (!AddOn.empty()) {
    right = AddAddOn(d, AddOn, right + style.addOnGap, barTop, guardEnd, style);
    quietRight = style.addOnQuietRight;  // the add-on's own
    bottom = std::max(bottom, guardEnd);
  }
  d.quietLeft = left;
  d.quietRight = quietRight;
  d.width = right + quietRight;
  d.height = bottom;
}

SymbolStyle WindowStyle(int FontSize) {
  SymbolStyle style;
  style.fontPoints = FontSize;
  style.fontEm = FontSize * 96.0 / 72.0 / 2.0;  // the em's pixels at two pixels per module
  return style;
}

SymbolStyle Gs1Style(double barHeight, const std::string& fontFamily) {
  SymbolStyle style;
  style.quietLeft = 11;
  style.quietRight = 7;
  style.barTop = 0;
  style.barHeight = barHeight;
  style.guardExtension = 5;
  style.fontFamily = fontFamily;
  style.fontPoints = 0;
  style.fontEm = 9;
  style.digitsOneByOne = true;
  return style;
}

SymbolDescription DescribeSymbol(const std::string& Pattern, const std::string& Code, const SymbolStyle& style,
                                 const std::string& AddOn) {
  SymbolDescription d;
  d.fontFamily = style.fontFamily;
  d.fontEm = style.fontEm;
  d.fontPoints = style.fontPoints;
  const double left = style.quietLeft, dataEnd = style.barTop + style.barHeight;
  const double guardEnd = dataEnd + style.guardExtension;
  const std::size_t modules = std::min(Pattern.size(), std::size_t{95});
  AddBars(
      d.bars, Pattern, modules, left, style.barTop,
      [&](int k) { return IsGuardModule(k) ? style.barHeight + style.guardExtension : style.barHeight; },
      IsGuardModule);

  double bottom = dataEnd + style.belowBars;
  if (style.text && !style.digitsOneByOne) {
    // The window's three groups, each on an opaque cell, from the bars' end down.
    d.texts.push_back({Code.substr(0, 1), left - 5.5, dataEnd, TextAnchor::TopLeft, true});
    d.texts.push_back({Spaced(Code, 2, 7), left + 7.5, dataEnd, TextAnchor::TopLeft, true});
    d.texts.push_back({Spaced(Code, 8, 13), left + 53, dataEnd, TextAnchor::TopLeft, true});
  } else if (style.text) {
    // Each digit under the middle of its seven modules, just below the data
    // bars; the leading digit in the left quiet zone.
    const double baseline = dataEnd + 0.5 + kDigitRise * style.fontEm;
    auto digit = [&](std::size_t pos, double centre) {
      if (pos <= Code.size())
        d.texts.push_back({Code.substr(pos - 1, 1), centre, baseline, TextAnchor::BaselineCentre});
    };
    digit(1, left - 4);
    for (std::size_t i = 0; i < 6; ++i) digit(2 + i, left + 3 + 7.0 * static_cast<double>(i) + 3.5);
    for (std::size_t i = 0; i < 6; ++i) digit(8 + i, left + 50 + 7.0 * static_cast<double>(i) + 3.5);
    bottom = std::max(guardEnd, baseline + 1);
  } else if (style.digitsOneByOne) {
    bottom = guardEnd;
  }

  EndSymbol(d, AddOn, left, left + 95, style.quietRight, style.barTop, guardEnd, bottom, style);
  return d;
}
