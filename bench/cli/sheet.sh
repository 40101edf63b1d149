#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Sheets of labels: the time and the peak memory of a sheet of 1,000, 10,000
# and 100,000 labels (L7160, one distinct code a label), to show that memory
# stays flat as pages are written while they fill.
# usage: bench/cli/sheet.sh [BUILD_DIR [COUNT]...]
#   BUILD_DIR defaults to build. Needs the Debian package time (GNU time).
# Runs by hand; no test times anything.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 100000)
cli=$build/src/cli/quillorin-cli
[ -x "$cli" ] || { echo "missing $cli: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 1; }

# BENCH_TMPDIR=/dev/shm takes the disk out of the figures.
work=$(mktemp -d -p "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT

printf '%8s %9s %12s %8s %10s\n' labels seconds 'peak RSS kB' pages 'PDF bytes'
for n in "${counts[@]}"; do
  awk -v n="$n" 'BEGIN {
    for (i = 0; i < n; ++i) {
      d = sprintf("590123%06d", i); s = 0  # as text: the integers of mawk stop at 2^31
      for (k = 1; k <= 12; ++k) s += substr(d, k, 1) * (k % 2 ? 1 : 3)
      print d (10 - s % 10) % 10
    }
  }' >"$work/codes.txt"
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "$cli" --sheet L7160 --batch "$work/codes.txt" -o "$work/sheet.pdf" -q \
    2>/dev/null
  read -r seconds rss <"$work/time.txt"
  pages=$(pdfinfo "$work/sheet.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  printf '%8d %9s %12s %8s %10s\n' "$n" "$seconds" "$rss" "${pages:-?}" "$(stat -c %s "$work/sheet.pdf")"
done
