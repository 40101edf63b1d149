// SPDX-License-Identifier: Apache-2.0
#pragma once
// A picture control: shows a picture at its own size, transparently (every
// pixel of the colour of its bottom-left pixel lets the window show through),
// and reports clicks and double clicks.
#include <QImage>
#include <QLabel>

#include "platform/Bitmap.h"

class TImage : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // The shown picture (24-bit), empty until one is assigned.
  const TBitmap& Picture() const { return picture_; }
  // Copies the picture in and shows it; the control takes its size. No
  // picture (nullptr or empty) empties it, and the control keeps its size.
  void Assign(const TBitmap* picture);
  // Shows an image that is no barcode (a glyph), in the same way.
  void ShowImage(const QImage& image);

 signals:
  // A press and release of the left button on the control; the release that
  // ends a double click is no second click.
  void Click();
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TBitmap picture_;
  bool pressed_ = false;
};
