// SPDX-License-Identifier: Apache-2.0
// The display watch: which display the platform wanted, and the one line that says so.
#include "main/DisplayWatch.h"

#include <unistd.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler next = nullptr;
QStringList failedPlatforms;  // from Qt's "Could not load the Qt platform plugin" messages, in order

QString Env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// What went wrong with one platform, naming its display.
QString WhatFailed(const QString& platform) {
  if (platform == QLatin1String("xcb")) {
    const QString display = Env("DISPLAY");
    if (display.isEmpty()) return QStringLiteral("no X display to show it on (DISPLAY is not set)");
    return QStringLiteral("cannot connect to the X display \"%1\"").arg(display);
  }
  if (platform.startsWith(QLatin1String("wayland"))) {
    QString display = Env("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = QStringLiteral("wayland-0");
    return QStringLiteral("cannot connect to the Wayland display \"%1\"").arg(display);
  }
  return QStringLiteral("the platform \"%1\" cannot start").arg(platform);
}

// Each platform Qt tried (say xcb, then wayland), else the one asked for,
// else its default on this system.
QString WhatFailed() {
  QStringList platforms = failedPlatforms;
  if (platforms.isEmpty()) {
    const QString asked = Env("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    platforms << (asked.isEmpty() ? QStringLiteral("xcb") : asked);
  }
  QStringList parts;
  for (const QString& p : platforms) parts << WhatFailed(p);
  parts.removeDuplicates();
  return parts.join(QStringLiteral("; "));
}

// What the platforms say on the way to failing; the one line says it better.
bool PlatformComplaint(const QMessageLogContext& context, const QString& text) {
  const QLatin1String category(context.category ? context.category : "");
  return (category == QLatin1String("qt.qpa.xcb") && text.startsWith(QLatin1String("could not connect to display"))) ||
         text.startsWith(QLatin1String("Failed to create wl_display")) ||
         (category == QLatin1String("qt.qpa.plugin") &&
          text.startsWith(QLatin1String("Could not load the Qt platform plugin")));
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
    const QByteArray line = ("Quillorin: cannot open the window: " + WhatFailed() + "\n").toLocal8Bit();
    (void)!::write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
    ::_exit(1);
  }
  if (PlatformComplaint(context, text)) {
    static const QRegularExpression plugin(QStringLiteral("platform plugin \"([^\"]+)\""));
    if (const auto m = plugin.match(text); m.hasMatch()) failedPlatforms << m.captured(1);
    return;
  }
  if (next) next(type, context, text);
}

}  // namespace

DisplayWatch::DisplayWatch() : previous_(qInstallMessageHandler(Watch)) { next = previous_; }

void DisplayWatch::Stop() {
  if (!watching_) return;
  watching_ = false;
  qInstallMessageHandler(previous_);
}
