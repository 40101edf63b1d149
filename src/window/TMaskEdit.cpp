// SPDX-License-Identifier: Apache-2.0
// TMaskEdit: the 13-position digit field, its editing keys and its check on leaving.
#include "window/TMaskEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>

#include "platform/Seams.h"
#include "platform/SysUtils.h"
#include "window/Guarded.h"

namespace {

constexpr QChar kBlank = QLatin1Char('*');  // the mask's blank, as shown

// Qt's mask takes every script's digits; the code takes only these.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TMaskEdit::TextChanged);
  // Whatever Qt itself still refuses (input methods, undo of odd states) beeps too.
  connect(this, &QLineEdit::inputRejected, this, [] { Beep(); });
}

QString TMaskEdit::Code() const {
  QString code = displayText();
  code.replace(kBlank, QLatin1Char(' '));
  return code;
}

std::string TMaskEdit::Text() const { return Code().toStdString(); }

void TMaskEdit::SetText(const QString& code) {
  {
    // setText() would move the digits left over a blank; place them one by one.
    const QSignalBlocker quiet(this);
    const int cursor = cursorPosition();
    setText(QString());
    for (int i = 0; i < kLength && i < code.size(); ++i) {
      if (!IsAsciiDigit(code[i])) continue;
      setCursorPosition(i);
      insert(code.mid(i, 1));
    }
    setCursorPosition(cursor);
    setModified(false);
  }
  TextChanged();
}

void TMaskEdit::TextChanged() {
  const QString now = Code();
  // Qt reports a change for some keys that change nothing (refused characters,
  // Backspace at the start); those are no change of the field.
  if (now == last_ && !forceChange_) return;
  last_ = now;
  emit Change();
}

void TMaskEdit::ValidateEdit() {
  setCursorPosition(std::max(0, int(displayText().indexOf(kBlank))));
  Beep();
  throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (!isModified()) break;  // nothing to abandon: the key goes on to the window
      SetText(oldValue_);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (isModified() && !hasAcceptableInput()) Guarded([this] { ValidateEdit(); });
      return;
    default: break;
  }
  if (event->matches(QKeySequence::Paste)) {
    PasteText(QGuiApplication::clipboard()->text());
    return;
  }
  const QString typed = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // The keys Qt would insert as text (Ctrl and Ctrl+Shift combinations are commands).
  const bool text = !typed.isEmpty() && (typed[0].isPrint() || typed[0].isSurrogate()) && mods != Qt::ControlModifier &&
                    mods != (Qt::ControlModifier | Qt::ShiftModifier);
  if (!text) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (typed.size() != 1 || !IsAsciiDigit(typed[0]) || (!hasSelectedText() && cursorPosition() >= kLength)) {
    Beep();
    return;
  }
  if (hasSelectedText()) del();  // the first change: the selection turns blank
  forceChange_ = true;
  QLineEdit::keyPressEvent(event);
  forceChange_ = false;
}

void TMaskEdit::PasteText(const QString& text) {
  if (hasSelectedText()) del();  // the first change: the selection turns blank
  // Then the digits up to the first other character, each over one position.
  qsizetype n = 0;
  while (n < text.size() && IsAsciiDigit(text[n])) ++n;
  const qsizetype room = kLength - cursorPosition();
  const bool refused = n < text.size() || n > room;
  n = std::min(n, room);
  if (n > 0) {
    forceChange_ = true;
    insert(text.left(n));
    forceChange_ = false;
  }
  if (refused) Beep();
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
  // Only a field that was not edited starts a new text to go back to: the
  // focus also comes back after an error box, in the middle of editing.
  if (!isModified()) oldValue_ = Code();
  QLineEdit::focusInEvent(event);
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() && rect().contains(event->position().toPoint())) {
    // X11's middle-click paste of the selection goes through the same filter.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
      deselect();
      setCursorPosition(cursorPositionAt(event->position().toPoint()));
      PasteText(clipboard->text(QClipboard::Selection));
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard actions have no object names; Paste is known by its shortcut.
  const QString pasteKey = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(pasteKey)) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
  }
  menu->popup(event->globalPos());
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString text = event->commitString();
  if (!text.isEmpty() && (text.size() != 1 || !IsAsciiDigit(text[0]))) {
    Beep();
    event->accept();
    return;
  }
  if (!text.isEmpty() && hasSelectedText()) del();
  QLineEdit::inputMethodEvent(event);
}
