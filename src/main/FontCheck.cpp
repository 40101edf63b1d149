// SPDX-License-Identifier: Apache-2.0
// The window font check: Liberation Sans, which stands in for "MS Sans Serif" and Arial.
#include "main/FontCheck.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

void ReportMissingWindowFont() {
  const QString family = QStringLiteral("Liberation Sans");
  if (QFontDatabase::families().contains(family)) return;
  const bool none = QFontDatabase::families().isEmpty();
  std::fprintf(
      stderr, "Quillorin: %s: the font \"%s\" is missing; it comes with the package fonts-liberation2\n",
      none ? "no font is installed, the window's texts show as empty boxes" : "the window's texts use another font",
      qPrintable(family));
}
