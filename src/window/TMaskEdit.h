// SPDX-License-Identifier: Apache-2.0
#pragma once
// The masked field for a 13-digit code. Its text always has 13 characters, a
// space for each unfilled position ("*" on screen).
//
// - Only the ASCII digits 0 to 9 go in; any other character typed or pasted,
//   and a digit typed past the last position, is refused with Beep() and
//   changes nothing.
// - Backspace, Delete and cut blank the positions they remove.
// - Typing or pasting over a selection is two changes: first the selection
//   turns blank, then the new digits go in.
// - Enter after editing, while a position is unfilled, beeps, moves the cursor
//   to the first unfilled position and raises EDBEditError (shown in the error
//   box). Escape abandons the changes made since the field took the focus.
// Change() is emitted once for every change of the text, and not for refused
// input.
#include <QLineEdit>
#include <string>

class TMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kLength = 13;

  explicit TMaskEdit(QWidget* parent = nullptr);

  // The 13 characters, a space for each unfilled position.
  std::string Text() const;
  QString Code() const;
  // Replaces the whole text as one change; spaces (or anything but a digit)
  // leave their position unfilled. Not an edit: Escape will not return to the
  // text before it.
  void SetText(const QString& code);

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void TextChanged();
  void PasteText(const QString& text);
  // Raises EDBEditError after moving the cursor to the first unfilled position.
  void ValidateEdit();

  QString last_;              // the text at the last Change()
  bool forceChange_ = false;  // an accepted keystroke is a change even when it retypes a digit
  QString oldValue_;          // what Escape goes back to
};
