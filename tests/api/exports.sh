#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails unless every symbol the shared library exports is its interface: a
# C function quillorin_*, or a name in namespace quillorin (its functions,
# and the typeinfo and vtables of its exceptions).
# Usage: exports.sh LIBRARY
set -eu
names=$(nm -D --defined-only --format=posix "$1" | awk '{ print $1 }' | c++filt)
[ -n "$names" ] || { echo "$1 exports nothing"; exit 1; }
strays=$(printf '%s\n' "$names" |
         grep -Ev '^(quillorin_[a-z_]+|((typeinfo|typeinfo name|vtable) for )?quillorin::.*)$' || true)
if [ -n "$strays" ]; then
  echo "$1 exports more than its interface:"
  printf '%s\n' "$strays"
  exit 1
fi
for wanted in quillorin_version quillorin_symbol_read 'quillorin::Symbol::Read(' 'typeinfo for quillorin::CodeError'; do
  printf '%s\n' "$names" | grep -qF -- "$wanted" || { echo "$1 does not export $wanted"; exit 1; }
done
echo "$(printf '%s\n' "$names" | wc -l) symbols, all of the interface"
