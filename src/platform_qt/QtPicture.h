// SPDX-License-Identifier: Apache-2.0
#pragma once
// Copies between TBitmap and QImage. Pixels are copied, never shared.
#include <QImage>

class TBitmap;

// The picture in the display's format (QImage::Format_RGB32); an empty
// picture gives a null image.
QImage ToQImage(const TBitmap& picture);

// Makes picture a 24-bit copy of image (alpha dropped); a null image empties it.
void AssignQImage(TBitmap& picture, const QImage& image);
