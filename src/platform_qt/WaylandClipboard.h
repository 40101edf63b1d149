// SPDX-License-Identifier: Apache-2.0
#pragma once
// The clipboard on Wayland, where a compositor may refuse a copy after the
// fact: a copy made before the program has had any input carries no input
// serial, and a compositor is free to refuse it (mutter cancels it at once;
// weston keeps an earlier owner's selection and says nothing). Such a copy is
// watched: cancelled within half a second of reaching the compositor, it is
// the clipboard failure, shown in the error box. Either way it is made again
// at the first key or click, which the compositor accepts, unless another
// program has taken the clipboard meanwhile. Copies made after input are
// accepted with their serial; losing the clipboard later is another program
// taking it, as on X11.
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

class WaylandClipboard : public QObject {
 public:
  // After the QApplication; watches all its input. ownsClipboard tells
  // whether the program holds the clipboard: Qt's answer unless given (a
  // test stands in for the compositor with it).
  explicit WaylandClipboard(std::function<bool()> ownsClipboard = {});
  ~WaylandClipboard() override;
  WaylandClipboard(const WaylandClipboard&) = delete;
  WaylandClipboard& operator=(const WaylandClipboard&) = delete;

  // Copies as SetQtClipboardImage does (raising its errors), then follows
  // what the compositor makes of it.
  void Assign(const QImage& image);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClipboardChanged();
  void ShowRefusal();

  std::function<bool()> ownsClipboard_;
  QImage pending_;          // to copy again at the first input; null when none
  bool owned_ = false;      // the program held the clipboard at the last look
  bool hadInput_ = false;   // a real key or click has reached the program
  bool listening_ = false;  // losing the clipboard now is the compositor's refusal
  QTimer answerTime_;       // how long the compositor has to refuse
  QTimer activationTime_;   // how long the refusal's box waits for a window to be active
};
