// SPDX-License-Identifier: Apache-2.0
// The installable clipboard, message box, error box, beep and print, and their quiet defaults.
#include "platform/Seams.h"

#include <cstdio>
#include <mutex>

#include "platform/SysUtils.h"

namespace {

// One slot per seam; calls copy the handler under the lock and run it outside,
// so that a handler may itself install another.
template <class Handler>
class Slot {
 public:
  Handler Exchange(Handler next) {
    std::lock_guard<std::mutex> guard(mutex_);
    std::swap(handler_, next);
    return next;
  }
  Handler Get() {
    std::lock_guard<std::mutex> guard(mutex_);
    return handler_;
  }

 private:
  std::mutex mutex_;
  Handler handler_;
};

Slot<MessageBoxHandler> messageBox;
Slot<ClipboardHandler> clipboard;
Slot<ErrorBoxHandler> errorBox;
Slot<BeepHandler> beep;
Slot<PrintHandler> print;

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler h) { return messageBox.Exchange(std::move(h)); }
void ShowMessageBox(const std::string& text, const std::string& caption) {
  if (auto h = messageBox.Get()) return h(text, caption);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

ClipboardHandler SetClipboardHandler(ClipboardHandler h) { return clipboard.Exchange(std::move(h)); }
void TClipboard::Assign(const TBitmap& picture) {
  auto h = clipboard.Get();
  if (!h) throw EClipboardException("Cannot open clipboard");
  h(picture);
}
TClipboard& Clipboard() {
  static TClipboard instance;
  return instance;
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler h) { return errorBox.Exchange(std::move(h)); }
void ShowErrorBox(const std::string& message) {
  if (auto h = errorBox.Get()) return h(message);
  std::fprintf(stderr, "%s\n", message.c_str());
}

BeepHandler SetBeepHandler(BeepHandler h) { return beep.Exchange(std::move(h)); }
void Beep() {
  if (auto h = beep.Get()) h();
}

PrintHandler SetPrintHandler(PrintHandler h) { return print.Exchange(std::move(h)); }
void PrintFile(const std::string& file) {
  auto h = print.Get();
  if (!h) throw Exception("No print command is available to print " + file);
  h(file);
}
