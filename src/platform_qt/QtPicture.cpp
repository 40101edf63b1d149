// SPDX-License-Identifier: Apache-2.0
// Pictures to and from QImage.
#include "platform_qt/QtPicture.h"

#include "platform/Bitmap.h"

QImage ToQImage(const TBitmap& picture) {
  if (picture.Empty()) return QImage();
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  const int step = picture.BytesPerPixel();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* in = picture.ScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x, in += step) out[x] = qRgb(in[2], in[1], in[0]);
  }
  return image;
}

void AssignQImage(TBitmap& picture, const QImage& image) {
  picture.SetPixelFormat(pf24bit);
  if (image.isNull()) {
    picture.SetSize(0, 0);
    return;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  picture.SetSize(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint8_t* out = picture.ScanLine(y);
    for (int x = 0; x < rgb.width(); ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(qBlue(in[x]));
      out[1] = static_cast<std::uint8_t>(qGreen(in[x]));
      out[2] = static_cast<std::uint8_t>(qRed(in[x]));
    }
  }
}
