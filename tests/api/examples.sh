#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs one of the examples, built against the library in the build tree,
# and reads what it made as a user would: zbarimg on the picture, poppler
# and zbarimg on the sheet, the report's JSON.
# Usage: examples.sh ean13-png PROGRAM CLI DIR | sheet PROGRAM DIR | report PROGRAM
set -eu
fail() { echo "FAIL: $*"; exit 1; }
case $1 in
  ean13-png)
    program=$2 cli=$3 dir=$4
    mkdir -p "$dir"
    "$program" 4006381333931+12 "$dir/example.png" || fail "ean13-png failed"
    read=$(zbarimg -q -Sean2.enable "$dir/example.png" 2>/dev/null | sort | paste -sd' ')
    [ "$read" = "EAN-13:4006381333931 EAN-2:12" ] || fail "the picture reads as '$read'"
    "$cli" 4006381333931+12 -o "$dir/cli.png"
    cmp "$dir/example.png" "$dir/cli.png" || fail "the picture is not quillorin-cli's"
    if "$program" 4006381333932 "$dir/wrong.png" 2>"$dir/wrong.err"; then fail "a wrong check digit was drawn"; fi
    grep -q "check digit 2 is wrong: expected 1" "$dir/wrong.err" || fail "no message: $(cat "$dir/wrong.err")"
    [ ! -e "$dir/wrong.png" ] || fail "a file was left for a wrong code"
    ;;
  sheet)
    program=$2 dir=$3
    mkdir -p "$dir"
    printf '4006381333931\n9780306406157\n5901234123457\n' | "$program" "$dir/labels.pdf" 2>"$dir/sheet.err" ||
      fail "sheet failed: $(cat "$dir/sheet.err")"
    grep -q "3 labels on 1 pages of L7160" "$dir/sheet.err" || fail "sheet said: $(cat "$dir/sheet.err")"
    pdftoppm -r 300 -gray -png -singlefile "$dir/labels.pdf" "$dir/page"
    read=$(zbarimg -q --raw "$dir/page.png" 2>/dev/null | sort | paste -sd' ')
    [ "$read" = "4006381333931 5901234123457 9780306406157" ] || fail "the page reads as '$read'"
    if printf '4006381333931\n123\n' | "$program" "$dir/bad.pdf" 2>"$dir/bad.err"; then fail "a bad code passed"; fi
    grep -q "123: wrong length" "$dir/bad.err" || fail "no message: $(cat "$dir/bad.err")"
    ;;
  report)
    program=$2
    out=$("$program" 4006381333931) || fail "report failed: $out"
    case $out in *'"code":"4006381333931"'*'"scans":true'*'"verdict":"pass"'*) ;; *) fail "report: $out" ;; esac
    if out=$("$program" 4006381333931 4006381333932); then fail "a failing symbol passed"; fi
    [ "$(printf '%s\n' "$out" | grep -c '"verdict":"fail"')" = 1 ] || fail "report: $out"
    ;;
  *) fail "no example $1" ;;
esac
echo "ok: $1"
