// SPDX-License-Identifier: Apache-2.0
#pragma once
// A retail symbol (EAN-8, UPC-A, UPC-E, ISBN, ISSN, or EAN-13 in the same
// layout) as a symbol description: its own quiet zones and guards, its
// digits where its type puts them, a caption above it and an add-on.
#include <string>

#include "symbol/RetailPattern.h"
#include "symbol/SymbolDescription.h"

// The style gives the bar heights, the font and whether there is text; the
// quiet zones are the type's own (an add-on brings its own right one). The
// digits stand one by one, each in the middle of its share of its group;
// UPC's outside digits at kSmallDigitSize of the em. With withCaption and a
// caption in the pattern, it stands centred above the bars (small enough to
// fit over them in OCR B), which move down to make room. Raises
// EConvertError for an add-on character that is not a digit.
SymbolDescription DescribeRetailSymbol(const RetailPattern& pattern, const SymbolStyle& style,
                                       const std::string& AddOn = "", bool withCaption = false);

constexpr double kSmallDigitSize = 0.75;
constexpr double kCaptionAdvance = 0.72;  // OCR B's advance, a share of the em
