// SPDX-License-Identifier: Apache-2.0
#pragma once
// The uncompressed 24-bit Windows bitmap file of a picture, built in memory:
// a 14-byte file header beginning "BM", a 40-byte information header
// (24 bits per pixel, no compression, 3780 pixels per metre = 96 dots per
// inch, no colour table), then the rows from the bottom row up, each padded to
// a multiple of 4 bytes. An empty picture gives no bytes at all.
#include <cstdint>
#include <vector>

class TBitmap;

constexpr int kBmpPixelsPerMetre = 3780;
constexpr std::size_t kBmpHeaderBytes = 14 + 40;

std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture);
// The same with another resolution recorded (pixels per metre, both ways).
std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture, int pixelsPerMetre);
