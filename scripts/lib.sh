# SPDX-License-Identifier: Apache-2.0
# Shared by the set-up commands: package installation and the build.
# shellcheck shell=bash

QUILLORIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs (qt6-wayland: the window where
# there is a Wayland display but no X one).
BUILD_PACKAGES=(g++ cmake make pkg-config libfreetype-dev libfontconfig-dev fonts-liberation2
                libpng-dev libdeflate-dev libzxing-dev qt6-base-dev libgl-dev qt6-wayland fonts-ocr-b
                libdmtx-dev libqrencode-dev)

# What the tests read the print-ready files back with, and the other encoder
# (zint) they compare which codes are accepted with.
PRINT_TEST_PACKAGES=(zbar-tools poppler-utils librsvg2-bin ghostscript qpdf zint)

# What the tests of sheets and printing read pages with, and print through.
SHEET_TEST_PACKAGES=(poppler-utils zbar-tools cups-client)

# What the tests read the report's JSON back with.
REPORT_TEST_PACKAGES=(nlohmann-json3-dev)

# What the Python module is built with, for Debian's python3.
PYTHON_BUILD_PACKAGES=(python3 python3-dev pybind11-dev)

# What its tests run on: pytest, Pillow (Symbol.image) and zbar's Python module.
PYTHON_TEST_PACKAGES=(python3-pytest python3-pil python3-zbar)

# Installs the Debian packages given that are not installed yet.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$QUILLORIN_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs_count)"
}

# prepare_end_to_end NAME: for an end-to-end stage, builds the window and the
# command-line tool (in QUILLORIN_E2E_BUILD, default build/) and the probe;
# sets BUILD, WINDOW, CLI, OUT (BUILD/NAME, emptied), TOOLS and PROBE.
# shellcheck disable=SC2034  # the stages read them
prepare_end_to_end() {
  local name=$1
  BUILD=${QUILLORIN_E2E_BUILD:-$QUILLORIN_ROOT/build}
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$QUILLORIN_ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" -j "$(jobs_count)" --target quillorin quillorin-cli
  # The window program's file name decides its error box's caption; take the newest build of it.
  WINDOW=$(find "$BUILD/src/main" -maxdepth 1 -type f -executable -iname quillorin -printf '%T@ %p\n' | sort -nr |
           sed -n '1s/^[^ ]* //p')
  CLI=$BUILD/src/cli/quillorin-cli
  if [ -z "$WINDOW" ] || [ ! -x "$CLI" ]; then echo "$name: the window or quillorin-cli was not built" >&2; exit 1; fi
  OUT=$BUILD/$name
  TOOLS=$BUILD/e2e-tools
  rm -rf "$OUT"
  mkdir -p "$OUT" "$TOOLS"
  # shellcheck disable=SC2046
  g++ -std=c++20 -O1 -Wall -Wextra -fPIC "$QUILLORIN_ROOT/tests/e2e/probe.cpp" -o "$TOOLS/$name-probe" \
    $(pkg-config --cflags --libs Qt6Gui x11)
  PROBE=$TOOLS/$name-probe
}

# The end-to-end stages' helpers; each stage defines say (its own prefix).
# shellcheck disable=SC2317
elapsed() { echo "$(date +%s.%N) $1" | awk '{ printf "%.1f", $1 - $2 }'; }

fail() { say "FAIL: $*"; exit 1; }

# stop_pid PID NAME: asks politely, then insists; waits for it either way.
stop_pid() {
  local pid=$1
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    say "$2 (pid $pid) did not stop on TERM; killing it"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null || true
  return 0
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local limit=$1 what=$2 deadline
  shift 2
  deadline=$(( $(date +%s%N) + limit * 1000000000 ))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || { say "gave up after $limit s waiting for $what"; return 1; }
    sleep 0.1
  done
}

# The interface of a build of libquillorin.so.0 as abidw writes it from its
# debugging information (the baseline abi/libquillorin.so.0.abi is one, of
# the package build): the functions it exports and every type they reach,
# without build paths or source lines, so that it changes only when the
# interface does.
library_abi() {  # LIBRARY
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --exported-interfaces-only "$1"
}
# What differs between the baseline and a build of the library, as abidiff
# reports it (both read the same way); fails when anything does.
library_abi_changes() {  # BASELINE LIBRARY
  local built
  built=$(mktemp)
  library_abi "$2" >"$built" && abidiff "$1" "$built"
  local status=$?
  rm -f "$built"
  return $status
}
