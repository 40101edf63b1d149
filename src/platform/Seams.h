// SPDX-License-Identifier: Apache-2.0
#pragma once
// The places where the program meets the operating system, as installable
// functions: the message box, the clipboard, the error box, the beep and the
// print command. The window installs Qt versions; the command-line tool and
// the tests install their own. Each Set* returns the previous handler so that
// a scope can restore it. Handlers may be called from several threads; install
// them before starting any.
#include <functional>
#include <string>

class TBitmap;

// A message box with a text, a caption and OK (style 0: no icon). Without a
// handler the message goes to standard error.
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
void ShowMessageBox(const std::string& text, const std::string& caption);

// Replaces the clipboard's contents with the picture; raises
// EClipboardException "Cannot open clipboard" when that cannot be done.
// Without a handler every use raises that error.
using ClipboardHandler = std::function<void(const TBitmap& picture)>;
ClipboardHandler SetClipboardHandler(ClipboardHandler handler);

class TClipboard {
 public:
  void Assign(const TBitmap& picture);
};
TClipboard& Clipboard();

// The application's error box: a modal box with the stop icon, OK and the
// message (UTF-8). Without a handler the message goes to standard error.
using ErrorBoxHandler = std::function<void(const std::string& message)>;
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);
void ShowErrorBox(const std::string& message);

// The system's default beep. Without a handler it does nothing.
using BeepHandler = std::function<void()>;
BeepHandler SetBeepHandler(BeepHandler handler);
void Beep();

// Hands a file to the system's print command without waiting for it. Raises
// an Exception if the command cannot be started. Without a handler every use
// raises that error.
using PrintHandler = std::function<void(const std::string& file)>;
PrintHandler SetPrintHandler(PrintHandler handler);
void PrintFile(const std::string& file);
