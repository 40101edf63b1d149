// SPDX-License-Identifier: Apache-2.0
// The retail symbols' geometry in modules: bars from the pattern and its
// guard marks, the digits by group, the caption, the add-on.
#include "symbol/RetailDescription.h"

#include <algorithm>

SymbolDescription DescribeRetailSymbol(const RetailPattern& p, const SymbolStyle& style, const std::string& AddOn,
                                       bool withCaption) {
  SymbolDescription d;
  d.fontFamily = style.fontFamily;
  d.fontEm = style.fontEm;
  d.fontPoints = style.fontPoints;
  const bool caption = withCaption && style.text && !p.caption.empty();
  const double modules = static_cast<double>(p.modules.size());
  // The caption no wider than nine tenths of the bars, as OCR B's advance
  // (0.72 em, the same for every character) puts it.
  const double captionSize =
      caption ? std::min(1.0, 0.9 * modules / (kCaptionAdvance * style.fontEm * static_cast<double>(p.caption.size())))
              : 0;
  // The caption's line: its glyphs' height, a module above and one and a
  // half below.
  const double captionBand = caption ? kDigitRise * style.fontEm * captionSize + 2.5 : 0;
  const double left = p.quietLeft, barTop = style.barTop + captionBand;
  const double dataEnd = barTop + style.barHeight, guardEnd = dataEnd + style.guardExtension;

  // Runs of dark modules of the same length become one bar each.
  for (std::size_t k = 0; k < p.modules.size(); ++k) {
    if (p.modules[k] != '1') continue;
    const bool guard = p.guards[k] == '1';
    const double x = left + static_cast<double>(k), height = guard ? guardEnd - barTop : style.barHeight;
    if (!d.bars.empty() && d.bars.back().x + d.bars.back().width == x && d.bars.back().height == height) {
      d.bars.back().width += 1;
      continue;
    }
    d.bars.push_back({x, barTop, 1, height, guard});
  }

  double bottom = style.text ? dataEnd : guardEnd;
  if (style.text) {
    const double baseline = dataEnd + 0.5 + kDigitRise * style.fontEm;
    for (const DigitGroup& g : p.text) {
      const double share = static_cast<double>(g.right - g.left) / static_cast<double>(g.digits.size());
      for (std::size_t i = 0; i < g.digits.size(); ++i)
        d.texts.push_back({g.digits.substr(i, 1), left + g.left + share * (static_cast<double>(i) + 0.5), baseline,
                           TextAnchor::BaselineCentre, false, g.small ? kSmallDigitSize : 1});
    }
    bottom = std::max(guardEnd, baseline + 1);
  }
  if (caption)
    d.texts.push_back({p.caption, left + modules / 2, style.barTop + 1 + kDigitRise * style.fontEm * captionSize,
                       TextAnchor::BaselineCentre, false, captionSize});

  EndSymbol(d, AddOn, left, left + modules, p.quietRight, barTop, guardEnd, bottom, style);
  return d;
}
