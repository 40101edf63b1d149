#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The GS1 2D peer table: 40 element strings and Digital Link URIs, valid and
# breaking each rule, given to quillorin-cli, to zint --gs1 (Debian zint) and
# to bwip-js (npm: gs1datamatrix, gs1dlqrcode); for each, whether the tool
# makes a symbol or refuses it (and why), and whether zxing-cpp reads the same
# data from ours as from zint's. Prints a Markdown table.
# usage: bench/peers/gs1-2d.sh [BUILD_DIR]
# Needs the Debian packages zint, nodejs, npm, python3-zxing-cpp and
# python3-pil; bwip-js is installed with npm into BUILD_DIR/peers. Runs by hand.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
# shellcheck source=../../scripts/lib.sh
. "$root/scripts/lib.sh"
ensure_packages zint python3-zxing-cpp python3-pil
# node and npm as installed (a Node.js of its own brings its own npm), else Debian's.
command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm

cli=$build/src/cli/quillorin-cli
[ -x "$cli" ] || { echo "missing $cli: build first" >&2; exit 1; }
peers=$build/peers
if [ ! -d "$peers/node_modules/bwip-js" ]; then
  mkdir -p "$peers"
  npm install --prefix "$peers" --no-save --no-audit --no-fund bwip-js >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
NODE_PATH=$peers/node_modules /usr/bin/python3 "$root/bench/peers/gs1_2d_peers.py" "$cli" "$work"
