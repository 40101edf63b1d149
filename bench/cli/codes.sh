# SPDX-License-Identifier: Apache-2.0
# Sourced by the benchmark scripts: write_codes FILE writes 10,000 distinct
# EAN-13 codes with right check digits (the digits built as text: mawk's
# integers stop at 2^31).
# shellcheck shell=bash
write_codes() {
  awk 'BEGIN {
    for (i = 0; i < 10000; ++i) {
      d = sprintf("4370148%05d", i); s = 0
      for (k = 1; k <= 12; ++k) s += substr(d, k, 1) * (k % 2 ? 1 : 3)
      print d (10 - s % 10) % 10
    }
  }' >"$1"
}
