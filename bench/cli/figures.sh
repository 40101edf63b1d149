#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The command-line tool's figures as users feel them, each beside its peer
# (zint) and its floor, in one hyperfine run per figure:
#   png      10,000 codes to PNG with --jobs 1, against the same batch to BMP,
#            zint --batch to PNG and the file-writing floor
#   verify   the same batch to BMP with and without --verify, at angles 0 and 90
#   process  one code per process, against one zint call and `true`
# usage: bench/cli/figures.sh [BUILD_DIR [png|verify|process]...]
#   BUILD_DIR defaults to build (configured with -DQUILLORIN_BENCH=ON).
#   BASELINE=an/older/quillorin-cli times that program too, in the same run,
#   for before-and-after figures.
# Needs the Debian packages hyperfine and zint. Runs by hand; no test times anything.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
figures=("$@")
[ ${#figures[@]} -gt 0 ] || figures=(png verify process)

cli=$build/src/cli/quillorin-cli
floor=$build/bench/cli/quillorin-write-files-floor
baseline=${BASELINE:+$(realpath "$BASELINE")}
for tool in "$cli" "$floor" ${baseline:+"$baseline"}; do
  [ -x "$tool" ] || { echo "missing $tool: build with -DQUILLORIN_BENCH=ON" >&2; exit 1; }
done
for tool in hyperfine zint; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian package $tool)" >&2; exit 1; }
done

# BENCH_TMPDIR=/dev/shm takes the disk out of the figures.
work=$(mktemp -d -p "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$root/bench/cli/codes.sh"
write_codes codes.txt

# The baseline's run of a command given by name and arguments, when there is one.
before() {
  local name=$1
  shift
  [ -z "$baseline" ] || printf '%s\n' -n "before-$name" "$baseline $*"
}

# Every batch writes into a fresh, empty directory.
fresh='rm -rf out && mkdir out && sync'
runs=(--warmup 2 --style basic)

for figure in "${figures[@]}"; do
  case $figure in
    png)
      mapfile -t extra < <(before png --jobs 1 --batch codes.txt -d out --format png)
      hyperfine "${runs[@]}" --runs "${RUNS:-10}" --prepare "$fresh" "${extra[@]}" \
        -n png "$cli --jobs 1 --batch codes.txt -d out --format png" \
        -n bmp "$cli --jobs 1 --batch codes.txt -d out" \
        -n zint-png "zint --batch -b 13 --filetype=png -o 'out/~~~~~.png' -i codes.txt" \
        -n floor-bmp "$floor out 10000 47454"
      ;;
    verify)
      mapfile -t extra < <(before angle0-verify --jobs 1 --batch codes.txt -d out --verify
                           before angle90-verify --jobs 1 --batch codes.txt -d out -a 90 --verify)
      hyperfine "${runs[@]}" --runs "${RUNS:-10}" --prepare "$fresh" "${extra[@]}" \
        -n angle0 "$cli --jobs 1 --batch codes.txt -d out" \
        -n angle0-verify "$cli --jobs 1 --batch codes.txt -d out --verify" \
        -n angle90 "$cli --jobs 1 --batch codes.txt -d out -a 90" \
        -n angle90-verify "$cli --jobs 1 --batch codes.txt -d out -a 90 --verify"
      ;;
    process)
      mapfile -t extra < <(before one-code 4370148114997 -o one.bmp)
      hyperfine "${runs[@]}" -N --runs "${RUNS_PROCESS:-300}" "${extra[@]}" \
        -n one-code "$cli 4370148114997 -o one.bmp" \
        -n zint "zint -b 13 -d 4370148114997 -o one.png" \
        -n true "true"
      ;;
    *)
      echo "unknown figure '$figure' (png, verify or process)" >&2
      exit 2
      ;;
  esac
done
