#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# expect-status.sh STATUS PATTERN COMMAND...: runs the command and passes only
# when it exits with exactly STATUS (a crash is no status) and, unless
# PATTERN is empty, a line of its standard output matches PATTERN (an
# extended regular expression).
want=$1 pattern=$2
shift 2
out=$("$@")
got=$?
printf '%s\n' "$out"
if [ "$got" -ne "$want" ]; then
  echo "exit status $got, expected $want" >&2
  exit 1
fi
if [ -n "$pattern" ] && ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then
  echo "no line of its output matches $pattern" >&2
  exit 1
fi
