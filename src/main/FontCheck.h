// SPDX-License-Identifier: Apache-2.0
// Tells on standard error when the window's texts have no font to be drawn in.
#pragma once

// Without Liberation Sans the window's texts fall back to another face, or
// to empty boxes when fontconfig finds none at all; says so, naming the font
// and the package that provides it. Call once the application exists.
void ReportMissingWindowFont();
