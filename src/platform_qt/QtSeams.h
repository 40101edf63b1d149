// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Qt versions of the platform seams (Seams.h), for the window. QtSeams
// installs all five for its lifetime and restores the previous ones after;
// make it after the QApplication and before the first window. On Wayland its
// clipboard also follows what the compositor does with a copy
// (WaylandClipboard.h).
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/Seams.h"

class TBitmap;
class WaylandClipboard;

class QtSeams {
 public:
  QtSeams();
  ~QtSeams();
  QtSeams(const QtSeams&) = delete;
  QtSeams& operator=(const QtSeams&) = delete;

 private:
  std::unique_ptr<WaylandClipboard> wayland_;  // before the handler that uses it
  MessageBoxHandler messageBox_;
  ClipboardHandler clipboard_;
  ErrorBoxHandler errorBox_;
  BeepHandler beep_;
  PrintHandler print_;
};

// The application's title: the executable's name up to its first ".", every
// letter after the first in lower case ("QUILLORIN.EXE" -> "Quillorin").
QString ApplicationTitle();

// The message with a full stop added when its last character comes after "."
// in character order ("Done" -> "Done.", "Done!" and "Done." unchanged).
QString WithFullStop(QString message);

// A box with no owner, the text, the caption, OK and no icon. It is not modal:
// the caller waits in a local event loop while every window stays usable.
void ShowQtMessageBox(const std::string& text, const std::string& caption);

// The picture on the system clipboard as an image other programs can paste
// (PNG, BMP, ...). Raises EClipboardException "Cannot open clipboard" when the
// X11 selection cannot be taken, or on Wayland when there is no seat to copy
// with.
void AssignQtClipboard(const TBitmap& picture);
void SetQtClipboardImage(const QImage& image);

// What the Qt clipboard offers as image/svg+xml beside the picture: the same
// drawing as vector graphics. The source is asked at every copy for a maker
// of that drawing's SVG (none: no SVG is offered); the maker runs only when a
// program asks for the SVG, so a copy costs no vector drawing. A maker's
// error gives empty data; the picture is there all the same. Returns the
// source installed before (none at first).
using ClipboardSvgMaker = std::function<std::string()>;
using ClipboardSvgSource = std::function<ClipboardSvgMaker()>;
ClipboardSvgSource SetQtClipboardSvgSource(ClipboardSvgSource source);

// The error box: modal, stop icon, OK, caption ApplicationTitle(), the message
// with WithFullStop. Keyboard focus goes back to the window that had it.
void ShowQtErrorBox(const std::string& message);

// The system's beep.
void QtBeep();

// Starts the print command on file without a shell and without waiting: CUPS's
// "lp" with the default destination (a Windows build would install the
// shell's "print" verb as the print seam instead). Raises Exception when it
// cannot be started (not installed); when lp refuses the request later (no
// printer), its reason goes to the error box. What the print queue does after
// accepting the request is not followed.
void StartPrintCommand(const std::string& file);
