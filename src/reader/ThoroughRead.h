// SPDX-License-Identifier: Apache-2.0
#pragma once
// The reader's thorough look at a picture: on white paper (a margin added
// round it), turned every way and trying hard, for the formats asked for,
// with the add-on beside the symbol read too.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

class TBitmap;

ZXing::Result ReadThoroughlyWithAddOn(const TBitmap& picture, ZXing::BarcodeFormats formats);
