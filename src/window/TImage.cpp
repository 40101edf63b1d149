// SPDX-License-Identifier: Apache-2.0
// TImage: the picture control, its clicks and what it shows.
#include "window/TImage.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPixmap>

#include "platform_qt/QtPicture.h"

void TImage::Assign(const TBitmap* picture) {
  if (picture && !picture->Empty()) {
    picture_.Assign(*picture);
  } else {
    picture_.SetSize(0, 0);
  }
  ShowImage(ToQImage(picture_));
}

void TImage::ShowImage(const QImage& image) {
  if (image.isNull()) {
    setPixmap(QPixmap());  // adjustSize() would shrink an empty label to its text size
    return;
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(pixmap.createMaskFromColor(QColor(image.pixel(0, image.height() - 1)), Qt::MaskInColor));
  setPixmap(pixmap);
  adjustSize();
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Click();
  }
  QLabel::mouseReleaseEvent(event);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not QLabel's: it would pass the double click on as another press.
  if (event->button() != Qt::LeftButton) return;
  pressed_ = false;
  emit DblClick();
}
