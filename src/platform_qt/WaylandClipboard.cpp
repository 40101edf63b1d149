// SPDX-License-Identifier: Apache-2.0
// Reports a copy the Wayland compositor refuses and makes it again at the first input.
#include "platform_qt/WaylandClipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <exception>
#include <string>
#include <utility>

#include "platform/Seams.h"
#include "platform_qt/QtSeams.h"

namespace {

// From the event loop, not from inside Qt's handling of a Wayland event or an
// input event, where a modal box's own loop must not run.
void ShowErrorBoxLater(QObject* context, std::string message) {
  QTimer::singleShot(0, context, [message = std::move(message)] { ShowErrorBox(message); });
}

}  // namespace

WaylandClipboard::WaylandClipboard(std::function<bool()> ownsClipboard)
    : ownsClipboard_(ownsClipboard ? std::move(ownsClipboard)
                                   : [] { return QGuiApplication::clipboard()->ownsClipboard(); }) {
  answerTime_.setSingleShot(true);
  answerTime_.setInterval(500);  // mutter answers within milliseconds
  connect(&answerTime_, &QTimer::timeout, this, [this] { listening_ = false; });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &WaylandClipboard::ClipboardChanged);
  activationTime_.setSingleShot(true);
  activationTime_.setInterval(2000);
  connect(&activationTime_, &QTimer::timeout, this, &WaylandClipboard::ShowRefusal);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window && activationTime_.isActive()) ShowRefusal();
  });
  QCoreApplication::instance()->installEventFilter(this);
}

WaylandClipboard::~WaylandClipboard() { QCoreApplication::instance()->removeEventFilter(this); }

void WaylandClipboard::Assign(const QImage& image) {
  listening_ = false;
  answerTime_.stop();
  pending_ = QImage();
  SetQtClipboardImage(image);
  owned_ = ownsClipboard_();
  if (hadInput_) return;
  pending_ = image;
  listening_ = true;
  // The request leaves when the event loop next runs; the time counts from then.
  QTimer::singleShot(0, this, [this] {
    if (listening_) answerTime_.start();
  });
}

void WaylandClipboard::ClipboardChanged() {
  // Only losing the clipboard counts: the compositor also announces the
  // selection whenever the window gets the keyboard, ours or not.
  const bool owned = std::exchange(owned_, ownsClipboard_());
  if (!owned || owned_) return;
  if (listening_) {
    listening_ = false;
    answerTime_.stop();
    // A box shown before the compositor has activated the window that was
    // mapped first opens under it (seen on mutter), so it waits for that.
    if (QGuiApplication::focusWindow())
      ShowRefusal();
    else
      activationTime_.start();
    // pending_ stays for the first input.
  } else {
    pending_ = QImage();  // another program's now: not to be overwritten
  }
}

void WaylandClipboard::ShowRefusal() {
  activationTime_.stop();
  ShowErrorBoxLater(this, "Cannot open clipboard");
}

bool WaylandClipboard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && event->spontaneous()) {
    hadInput_ = true;
    if (!pending_.isNull()) {
      try {
        Assign(std::exchange(pending_, QImage()));
      } catch (const std::exception& e) { ShowErrorBoxLater(this, e.what()); }
    }
  }
  return QObject::eventFilter(watched, event);
}
