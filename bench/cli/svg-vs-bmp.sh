#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# A batch of 10,000 codes written as SVG against the same batch as BMP, in
# one hyperfine run: the vector path should stay within twice the pixel one.
# Usage: bench/cli/svg-vs-bmp.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
cli=$build/src/cli/quillorin-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 0 9999); do printf '%012d\n' $((400000000000 + i * 7919)); done >"$work/codes.txt"
hyperfine --warmup 1 --runs 5 --export-markdown "$work/result.md" \
  -n bmp "$cli --batch $work/codes.txt -d $work/bmp --format bmp" \
  -n svg "$cli --batch $work/codes.txt -d $work/svg --format svg" \
  -n svg-gs1 "$cli --batch $work/codes.txt -d $work/gs1 --format svg --gs1"
cat "$work/result.md"
