#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Threads and one-code processes, each beside its peer, in one hyperfine run per figure:
#   threads  10,000 codes to BMP and to PNG with --jobs 1, 2, 4, 8 and all
#            cores; hyperfine's user and system times are the CPU figures
#            (8 jobs should take at most 1.3 times the CPU of 1)
#   process  one code per process to PNG, against zint for the same code and
#            `true`, on this system and on one whose fontconfig sees only
#            DejaVu (the system's rules, one font folder); each after a
#            warm-up that leaves the font answers in the user's cache
# usage: bench/cli/scaling.sh [BUILD_DIR [threads|process]...]
#   BASELINE=an/older/quillorin-cli times that program too, in the same run.
#   BENCH_TMPDIR=/dev/shm takes the disk out of the figures.
# Needs the Debian packages hyperfine and zint. Runs by hand; no test times anything.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
figures=("$@")
[ ${#figures[@]} -gt 0 ] || figures=(threads process)

cli=$build/src/cli/quillorin-cli
baseline=${BASELINE:+$(realpath "$BASELINE")}
for tool in "$cli" ${baseline:+"$baseline"}; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 1; }
done
for tool in hyperfine zint fc-match; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d -p "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$root/bench/cli/codes.sh"
write_codes codes.txt

fresh='rm -rf out && mkdir out'
cores=$(nproc)

for figure in "${figures[@]}"; do
  case $figure in
    threads)
      for format in bmp png; do
        runs=()
        for jobs in 1 2 4 8 "$cores"; do
          runs+=(-n "$format-jobs$jobs" "$cli --jobs $jobs --batch codes.txt -d out --format $format -q")
          [ -z "$baseline" ] ||
            runs+=(-n "before-$format-jobs$jobs" "$baseline --jobs $jobs --batch codes.txt -d out --format $format -q")
        done
        hyperfine --warmup 1 --runs "${RUNS:-10}" --style basic --prepare "$fresh" \
          --export-markdown "threads-$format.md" "${runs[@]}"
        cat "threads-$format.md"
      done
      ;;
    process)
      # A system with DejaVu alone: the system's rules, one font folder, a cache of its own.
      dejavu=$(dirname "$(fc-match -f '%{file}' 'DejaVu Sans')")
      rules=/etc/fonts/conf.d
      mkdir -p dejavu-only
      cat >dejavu-only/fonts.conf <<EOF
<?xml version="1.0"?>
<fontconfig>
<dir>$dejavu</dir>
<cachedir>$work/dejavu-only/fc-cache</cachedir>
<include ignore_missing="yes">$rules</include>
</fontconfig>
EOF
      for system in this dejavu-only; do
        # The whole run in that system's environment (zint and true do not read it).
        env=(env)
        [ "$system" = this ] || env=(env FONTCONFIG_FILE="$work/dejavu-only/fonts.conf")
        # The font answers are kept only for configuration files at least two seconds old.
        sleep 2.1
        "${env[@]}" "$cli" 4370148114997 -o one.png
        runs=(-n "$system-one-code" "$cli 4370148114997 -o one.png")
        [ -z "$baseline" ] || runs+=(-n "$system-before" "$baseline 4370148114997 -o one.png")
        "${env[@]}" hyperfine -N --warmup 20 --runs "${RUNS_PROCESS:-300}" --style basic \
          --export-markdown "process-$system.md" "${runs[@]}" \
          -n zint "zint -b 13 --filetype=png -d 437014811499 -o zint.png" \
          -n true "true"
        cat "process-$system.md"
      done
      ;;
    *)
      echo "unknown figure '$figure' (threads or process)" >&2
      exit 2
      ;;
  esac
done
