// SPDX-License-Identifier: Apache-2.0
// Turns Qt's abort for a display that cannot be opened into one line on standard error and exit status 1.
#pragma once
#include <QtGlobal>

// While it watches (from construction to Stop), a platform that cannot
// start, for want of a display or because the display cannot be reached,
// ends the program with a line naming the display, such as
//   Quillorin: cannot open the window: cannot connect to the X display ":99"
// and exit status 1, instead of Qt's abort and its advice to reinstall. The
// platform's own complaints on the way are left out; every other message
// goes on to the handler installed before.
class DisplayWatch {
 public:
  DisplayWatch();
  ~DisplayWatch() { Stop(); }
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;
  // The application is built: Qt's messages go where they went before.
  void Stop();

 private:
  QtMessageHandler previous_;
  bool watching_ = true;
};
