// SPDX-License-Identifier: Apache-2.0
// The window program: the application, the main window, the event loop.
#include <QApplication>
#include <cstring>
#include <vector>

#include "main/CommandLine.h"
#include "main/DisplayWatch.h"
#include "main/FontCheck.h"
#include "platform_qt/QtSeams.h"
#include "window/ApplicationStyle.h"
#include "window/Unit1.h"

namespace {

// The command line given to Qt: the program's own, plus "-platform xcb;wayland"
// when the user has chosen no platform and an X display is there. On a
// Wayland desktop that runs the window through XWayland, where the start-up
// copy reaches the clipboard, the window is centred and its title bar has
// only a close button; natively mutter refuses a copy made before any
// input. Qt falls back to Wayland when the X display cannot be opened. The
// strings live as long as the program, as Qt requires of argv.
std::vector<char*> PlatformArguments(int argc, char* argv[]) {
  std::vector<char*> args(argv, argv + argc);
  bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i)
    chosen = chosen || std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
  if (!chosen && argc > 0 && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    static char option[] = "-platform";
    static char platforms[] = "xcb;wayland";
    args.insert(args.begin() + 1, {option, platforms});
  }
  args.push_back(nullptr);
  return args;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const auto status = AnswerInfoOptions(argc, argv)) return *status;  // no window, no display needed
  std::vector<char*> args = PlatformArguments(argc, argv);
  int count = int(args.size()) - 1;
  DisplayWatch watch;  // no display: one line and status 1 instead of Qt's abort
  QApplication app(count, args.data());
  watch.Stop();
  ReportMissingWindowFont();
  QGuiApplication::setDesktopFileName(QStringLiteral("quillorin"));
  PrepareApplication(app);
  const QtSeams seams;
  TForm1 Form1;  // draws the first picture (FormCreate) before it is shown
  Form1.show();
  // Without a window manager nothing else would; a Wayland compositor always
  // does, and asking would put the window over a box already shown.
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) Form1.activateWindow();
  return app.exec();
}
