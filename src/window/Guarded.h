// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs one event handler so that no exception reaches Qt's event loop: an
// error is shown in the application's error box and the program goes on.
#include <cstdio>
#include <exception>

#include "platform/Seams.h"
#include "platform/SysUtils.h"

template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    try {
      handler();
    } catch (const EFontError& e) {
      // Without a font the box itself may show only empty boxes.
      std::fprintf(stderr, "Quillorin: %s: %s\n", e.Message().c_str(), e.Reason().c_str());
      ShowErrorBox(e.Message());
    } catch (const Exception& e) {
      ShowErrorBox(e.Message());  // the whole text, also past a NUL
    } catch (const std::exception& e) { ShowErrorBox(e.what()); } catch (...) {
      ShowErrorBox("Unknown error");
    }
  } catch (...) {
    // The box itself failed (out of memory): nothing is left to tell the user with.
  }
}
