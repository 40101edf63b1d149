// SPDX-License-Identifier: Apache-2.0
#pragma once
// GS1's figures for EAN/UPC symbols at retail point of sale (GS1's published
// rules for barcodes, the table of symbol figures for EAN-13): the range
// of X, the nominal bar height and the quiet zones, in one place for the
// layouts, the label fit and the report.

inline constexpr double kNominalX = 0.330;                 // mm, 100% magnification
inline constexpr double kSmallestX = 0.264;                // 80%
inline constexpr double kLargestX = 0.660;                 // 200%
inline constexpr double kNominalBarHeight = 69.24;         // modules (22.85 mm at 100%)
inline constexpr double kQuietLeft = 11, kQuietRight = 7;  // modules
inline constexpr double kQuietRightOfAddOn = 5;
inline constexpr double kNominalEan8BarHeight = 55.24;  // modules (18.23 mm at 100%)
// Between a symbol's last bar and its add-on's first, modules.
inline constexpr double kAddOnGapLeast = 7, kAddOnGapMost = 12;

// GS1's figures for the 2D symbols, from the same source: its symbol
// table 1 (trade items scanned at general retail point of
// sale), where GS1 DataMatrix and GS1 QR Code take 1.5 times the X range of
// the linear symbols, for the optics of imaging scanners; and their quiet
// zones (ISO/IEC 16022 and 18004), on every side.
struct XRange {
  const char* symbol;
  const char* use;
  double smallest, target, largest;  // mm
};
inline constexpr XRange kXRanges[] = {
    {"EAN/UPC", "retail point of sale", kSmallestX, kNominalX, kLargestX},
    {"GS1 DataMatrix", "retail point of sale", 0.396, 0.495, 0.990},
    {"QR Code", "retail point of sale", 0.396, 0.495, 0.990},
};
inline constexpr double kDataMatrixQuietZone = 1;  // modules
inline constexpr double kQrQuietZone = 4;          // modules
