#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The vector writer's figures, each beside its peer (zint) in one hyperfine run:
#   batch    10,000 codes to SVG, EPS and PDF with --jobs 1, beside zint --batch
#            --mirror to SVG and EPS for the same codes
#   threads  the same batches with --jobs 1 and --jobs 8: the CPU time each takes
#            (user + system, from hyperfine's JSON), and their ratio
#   process  one code to SVG per process, beside one zint call and `true`
#   count    instructions for one SVG, EPS and PDF file (callgrind), in-process
#            work only: a batch of 101 codes less a batch of 1
# usage: bench/cli/vector.sh [BUILD_DIR [batch|threads|process|count]...]
#   BASELINE=an/older/quillorin-cli times that program too, in the same run.
# Needs the Debian packages hyperfine, zint and valgrind (count). Runs by hand;
# no test times anything. BENCH_TMPDIR=/dev/shm takes the disk out of the figures.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
figures=("$@")
[ ${#figures[@]} -gt 0 ] || figures=(batch threads process count)

cli=$build/src/cli/quillorin-cli
baseline=${BASELINE:+$(realpath "$BASELINE")}
for tool in "$cli" ${baseline:+"$baseline"}; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 1; }
done
for tool in hyperfine zint; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian package $tool)" >&2; exit 1; }
done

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

fresh='rm -rf out && mkdir out && sync'
runs=(--warmup 2 --style basic)

for figure in "${figures[@]}"; do
  case $figure in
    batch)
      mapfile -t extra < <(for f in svg eps pdf; do before "$f" --jobs 1 -q --batch codes.txt -d out --format "$f"; done)
      hyperfine "${runs[@]}" --runs "${RUNS:-10}" --prepare "$fresh" "${extra[@]}" \
        -n svg "$cli --jobs 1 -q --batch codes.txt -d out --format svg" \
        -n zint-svg "cd out && zint --batch --mirror -b 13 --filetype=svg -i ../codes.txt" \
        -n eps "$cli --jobs 1 -q --batch codes.txt -d out --format eps" \
        -n zint-eps "cd out && zint --batch --mirror -b 13 --filetype=eps -i ../codes.txt" \
        -n pdf "$cli --jobs 1 -q --batch codes.txt -d out --format pdf"
      ;;
    threads)
      args=()
      for f in svg eps pdf; do
        for j in 1 8; do args+=(-n "$f-jobs$j" "$cli --jobs $j -q --batch codes.txt -d out --format $f"); done
      done
      hyperfine "${runs[@]}" --runs "${RUNS:-10}" --prepare "$fresh" --export-json threads.json "${args[@]}"
      python3 - threads.json <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
cpu = lambda n: r[n]["user"] + r[n]["system"]
for f in ("svg", "eps", "pdf"):
    one, eight = cpu(f + "-jobs1"), cpu(f + "-jobs8")
    print("%s: CPU %.3f s with --jobs 1, %.3f s with --jobs 8: %.2fx; wall %.3f s and %.3f s"
          % (f, one, eight, eight / one, r[f + "-jobs1"]["mean"], r[f + "-jobs8"]["mean"]))
PY
      ;;
    process)
      mapfile -t extra < <(before one-svg 4370148114997 -o one.svg)
      hyperfine "${runs[@]}" -N --runs "${RUNS_PROCESS:-300}" "${extra[@]}" \
        -n one-svg "$cli 4370148114997 -o one.svg" \
        -n zint-svg "zint -b 13 -d 4370148114997 --filetype=svg -o one.svg" \
        -n true "true"
      ;;
    count)
      command -v valgrind >/dev/null || { echo "missing valgrind (Debian package valgrind)" >&2; exit 1; }
      head -101 codes.txt >101.txt
      head -1 codes.txt >1.txt
      instructions() {  # total Ir of one run under callgrind
        rm -rf out && mkdir out
        valgrind --tool=callgrind --callgrind-out-file=cg.out "$@" >/dev/null 2>&1
        callgrind_annotate cg.out 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
      }
      for f in svg eps pdf; do
        for tool in "$cli" ${baseline:+"$baseline"}; do
          many=$(instructions "$tool" --jobs 1 -q --batch 101.txt -d out --format "$f")
          one=$(instructions "$tool" --jobs 1 -q --batch 1.txt -d out --format "$f")
          echo "$f $( [ "$tool" = "$cli" ] && echo after || echo before): $(( (many - one) / 100 )) instructions a file"
        done
      done
      for f in svg eps; do
        many=$(cd out 2>/dev/null; instructions zint --batch --mirror -b 13 --filetype=$f -i ../101.txt)
        one=$(instructions zint --batch --mirror -b 13 --filetype=$f -i 1.txt)
        echo "$f zint: $(( (many - one) / 100 )) instructions a file"
      done
      ;;
    *)
      echo "unknown figure '$figure' (batch, threads, process or count)" >&2
      exit 2
      ;;
  esac
done
