#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Renders the program's icon quillorin.svg into the PNG sizes the desktop asks
# for (icons/quillorin-N.png). Run it from this folder after editing the SVG;
# the package stage renders them again and fails when they differ. The 16-pixel
# icon, quillorin.png, is drawn pixel by pixel by glyphs.py instead.
set -eu
for size in 32 48 64 128; do
  rsvg-convert --width "$size" --height "$size" quillorin.svg --output "icons/quillorin-$size.png"
done
