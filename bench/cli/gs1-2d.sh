#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The 2D symbols' figures beside zint's, in one hyperfine run each:
#   datamatrix  10,000 GS1 DataMatrix PNGs (GTIN, a batch of its own, expiry)
#               with --jobs 1 and the default jobs, with and without the text
#               beneath, against zint --batch for the same element strings
#   qr          10,000 Digital Link QR Code PNGs, the same way
# usage: bench/cli/gs1-2d.sh [BUILD_DIR [datamatrix|qr]...]
# Needs the Debian packages hyperfine and zint. Runs by hand; no test times anything.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
figures=("$@")
[ ${#figures[@]} -gt 0 ] || figures=(datamatrix qr)

cli=$build/src/cli/quillorin-cli
[ -x "$cli" ] || { echo "missing $cli: build first" >&2; exit 1; }
for tool in hyperfine zint; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian package $tool)" >&2; exit 1; }
done

# BENCH_TMPDIR=/dev/shm takes the disk out of the figures.
work=$(mktemp -d -p "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 10,000 distinct element strings and URIs of one GTIN: the batch numbers differ.
awk 'BEGIN { for (i = 0; i < 10000; ++i) printf "(01)09520123456788(10)L%05d(17)270101\n", i }' >datamatrix.txt
awk 'BEGIN { for (i = 0; i < 10000; ++i)
  printf "https://id.gs1.org/01/09520123456788/10/L%05d?17=270101\n", i }' >qr.txt

fresh='rm -rf out && mkdir out && sync'
runs=(--warmup 1 --style basic --runs "${RUNS:-5}" --prepare "$fresh")

for figure in "${figures[@]}"; do
  case $figure in
    datamatrix)
      hyperfine "${runs[@]}" \
        -n jobs1 "$cli --type datamatrix --jobs 1 --batch datamatrix.txt -d out --format png" \
        -n jobs1-no-text "$cli --type datamatrix --jobs 1 --batch datamatrix.txt -d out --format png --no-text" \
        -n jobs-default "$cli --type datamatrix --batch datamatrix.txt -d out --format png" \
        -n zint "zint --batch -b 71 --gs1 --gs1parens --filetype=png -o 'out/~~~~~.png' -i datamatrix.txt"
      ;;
    qr)
      hyperfine "${runs[@]}" \
        -n jobs1 "$cli --type qr --jobs 1 --batch qr.txt -d out --format png" \
        -n jobs1-no-text "$cli --type qr --jobs 1 --batch qr.txt -d out --format png --no-text" \
        -n jobs-default "$cli --type qr --batch qr.txt -d out --format png" \
        -n zint "zint --batch -b 58 --filetype=png -o 'out/~~~~~.png' -i qr.txt"
      ;;
    *)
      echo "unknown figure '$figure' (datamatrix or qr)" >&2
      exit 2
      ;;
  esac
done
