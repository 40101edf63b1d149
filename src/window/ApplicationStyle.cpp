// SPDX-License-Identifier: Apache-2.0
// The application's style and font substitution.
#include "window/ApplicationStyle.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>

namespace {

// Hints appear after 500 ms (Qt's default is 700); each control keeps its own
// for 2.5 s (toolTipDuration in the layout). Button icons are off, as on the
// platform the window was designed for.
class WindowStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 500;
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, result);
  }
};

}  // namespace

void PrepareApplication(QApplication& app) {
  // "MS Sans Serif" does not exist here; fontconfig would pick DejaVu Sans,
  // whose bold digits are too wide for the field.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  // Set without asking for the current style first, which would build Qt's
  // default one only to throw it away.
  app.setStyle(new WindowStyle);
}
