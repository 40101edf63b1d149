// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the whole application looks like, set once in main before any window:
// hints after 500 ms, no icons on dialog buttons, and the window font's stand-in.
class QApplication;

void PrepareApplication(QApplication& app);
