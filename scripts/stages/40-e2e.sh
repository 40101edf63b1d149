# SPDX-License-Identifier: Apache-2.0
# End to end on real components: the window on a real X server (Xvfb) driven
# by real X input (xdotool), its clipboard read by another program (xclip), a
# real print queue (a CUPS scheduler with a cups-pdf printer as the default
# destination) and a real barcode reader (zbarimg) on the printed page.
#
# The X server and the scheduler belong to this stage: their own directories
# in a temporary folder, a private socket, no TCP port; both are stopped by
# their process ids when the stage ends, however it ends. Every wait is
# bounded. The pictures, screenshots, the printed PDF and the logs stay in
# BUILD/e2e; on a failure the stage prints what it saw.
#
# QUILLORIN_E2E_BUILD chooses the build folder (default: build, the unit
# stage's; configured here when it is not yet).
# shellcheck shell=bash
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
stage_start=$(date +%s.%N)

E2E_PACKAGES=(libx11-dev xvfb xdotool xclip cups cups-client printer-driver-cups-pdf ghostscript
              poppler-utils zbar-tools librsvg2-bin fonts-ocr-b)
ensure_packages "${BUILD_PACKAGES[@]}" "${E2E_PACKAGES[@]}"

# The cups-pdf backend only runs as root, and its settings live beside CUPS's own.
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI,QUILLORIN_E2E_BUILD bash "$0" "$@"
fi

prepare_end_to_end e2e
checks_start=$(date +%s.%N)

# ---------------------------------------------------------------- helpers

T=$(mktemp -d /tmp/quillorin-e2e.XXXXXX)
chmod 755 "$T"  # the print filters run as the scheduler's unprivileged user
PDF_NAME=quillorin-e2e-${T##*.}
PDF_CONF=/etc/cups/cups-pdf-$PDF_NAME.conf
XVFB_PID='' CUPSD_PID='' WIN_PID=''

say() { echo "e2e: $*" >&2; }


cleanup() {
  local rc=$?
  set +e
  trap - EXIT INT TERM
  [ -n "$WIN_PID" ] && stop_pid "$WIN_PID" "the window"
  [ -n "$CUPSD_PID" ] && stop_pid "$CUPSD_PID" "cupsd"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID" "Xvfb"
  rm -f "$PDF_CONF"
  cp -r "$T/cups/log" "$OUT/cups-log" 2>/dev/null
  rm -rf "$T"
  if [ "$rc" -ne 0 ]; then
    say "FAILED; pictures, screenshots and logs are in $OUT"
    if [ -s "$OUT/window.log" ]; then say "the window's output:"; tail -n 20 "$OUT/window.log" >&2; fi
    local lines
    lines=$(grep -E '^[EW] |\[Job ' "$OUT/cups-log/error_log" 2>/dev/null | grep -vE 'envp|argv' | tail -n 25)
    if [ -n "$lines" ]; then say "the scheduler's log (last job lines):"; echo "$lines" >&2; fi
  fi
  say "checks took $(elapsed "$checks_start") s; the whole stage $(elapsed "$stage_start") s"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM


# expect NAME CODE [OPTIONS...]: the command-line tool's picture for these
# parameters, in OUT/expect-NAME.png. Status 3 (wrong check digit) still
# writes the picture, as the window's drawing does.
expect() {
  local name=$1 code=$2 rc=0
  shift 2
  "$CLI" "$code" -o "$OUT/expect-$name.png" --format png "$@" 2>"$OUT/expect-$name.err" || rc=$?
  [ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || fail "quillorin-cli $code $* exited with $rc: $(cat "$OUT/expect-$name.err")"
  [ -s "$OUT/expect-$name.png" ] || fail "quillorin-cli $code $* wrote no picture"
}

# The clipboard as another program sees it.
clip_try() {
  local name=$1
  timeout 5 xclip -selection clipboard -t TARGETS -o >"$OUT/clip-$name.targets" 2>&1 || return 1
  grep -qx 'image/png' "$OUT/clip-$name.targets" || return 1
  timeout 5 xclip -selection clipboard -t image/png -o >"$OUT/clip-$name.png" 2>"$OUT/clip-$name.err" || return 1
  "$PROBE" same "$OUT/clip-$name.png" "$OUT/expect-$name.png" >"$OUT/clip-$name.diff" 2>&1
}
check_clipboard() {
  local name=$1
  wait_for 10 "the clipboard to hold picture $name" clip_try "$name" && return 0
  say "clipboard targets offered: $(tr '\n' ' ' <"$OUT/clip-$name.targets")"
  [ -s "$OUT/clip-$name.err" ] && sed 's/^/    /' "$OUT/clip-$name.err" >&2
  [ -s "$OUT/clip-$name.diff" ] && say "clipboard picture against expect-$name.png: $(cat "$OUT/clip-$name.diff")"
  fail "the clipboard does not hold picture $name"
}

# The shown picture: Image1 sits at client (8,33) and is 210 by 75 pixels.
screen_try() {
  local name=$1
  "$PROBE" shot "$OUT/shot-$name.png" || return 1
  "$PROBE" same "$OUT/shot-$name.png" "$OUT/expect-$name.png" "$((WX + 8)),$((WY + 33)),210,75" \
    >"$OUT/shot-$name.diff" 2>&1
}
check_screen() {
  local name=$1
  wait_for 10 "the window to show picture $name" screen_try "$name" && return 0
  say "shown picture against expect-$name.png: $(cat "$OUT/shot-$name.diff")"
  fail "the window does not show picture $name (screenshot: $OUT/shot-$name.png)"
}

# Real pointer input at a client position of the window; the pointer then
# leaves the window so that no hint covers the picture.
click_at() {  # X Y [xdotool click options...]
  local x=$1 y=$2
  shift 2
  timeout 10 xdotool mousemove --window "$WID" "$x" "$y" click "$@" 1
  sleep 0.1
  timeout 10 xdotool mousemove 0 0
}

# Focus as a click-to-focus window manager gives it (there is none here).
keys() { timeout 10 xdotool windowfocus "$WID"; timeout 10 xdotool key --delay 50 "$@"; }

find_window() {  # NAME-REGEX VAR
  local id
  id=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] || return 1
  printf -v "$2" '%s' "$id"
}

window_alive() { kill -0 "$WIN_PID" 2>/dev/null; }
window_gone() { ! window_alive; }

# ---------------------------------------------------------------- X server

mkdir -p "$T/xdg" "$T/home" "$T/work"
chmod 700 "$T/xdg"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$T/display" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_for 15 "Xvfb to choose a display" test -s "$T/display" || fail "Xvfb did not start: $(tail -n 5 "$OUT/xvfb.log")"
DISPLAY=":$(head -n 1 "$T/display")"
export DISPLAY
say "Xvfb (pid $XVFB_PID) on $DISPLAY"

# ---------------------------------------------------------------- print queue

C=$T/cups
SOCK=$C/cups.sock
mkdir -p "$C"/{etc,spool,cache,state,log,tmp} "$T/pdf" "$T/pdf-spool"
chmod 1777 "$C/tmp"  # the filters, running as the scheduler's user, write there
cat >"$C/etc/cups-files.conf" <<EOF
ServerRoot $C/etc
RequestRoot $C/spool
TempDir $C/tmp
CacheDir $C/cache
StateDir $C/state
ErrorLog $C/log/error_log
AccessLog $C/log/access_log
PageLog $C/log/page_log
Printcap $C/printcap
SystemGroup root
FileDevice No
EOF
cat >"$C/etc/cupsd.conf" <<EOF
Listen $SOCK
LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
# cups-pdf reads cups-pdf-NAME.conf for a device URI cups-pdf:/NAME; this
# one sends the PDF files into the temporary folder.
cat >"$PDF_CONF" <<EOF
Out $T/pdf
AnonDirName $T/pdf
Spool $T/pdf-spool
GSTmp $T/pdf-spool
Log $C/log
Grp root
EOF
cupsd -f -c "$C/etc/cupsd.conf" -s "$C/etc/cups-files.conf" >"$OUT/cupsd.out" 2>&1 &
CUPSD_PID=$!
wait_for 15 "the scheduler's socket" test -S "$SOCK" || fail "cupsd did not start: $(tail -n 5 "$OUT/cupsd.out")"
export CUPS_SERVER=$SOCK
timeout 20 lpadmin -h "$SOCK" -p quillorin-pdf -E -v "cups-pdf:/$PDF_NAME" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
  2>>"$OUT/lpadmin.log"
timeout 20 lpadmin -h "$SOCK" -d quillorin-pdf
[ "$(timeout 10 lpstat -d)" = "system default destination: quillorin-pdf" ] || fail "the PDF printer is not the default: $(timeout 10 lpstat -d 2>&1)"
say "cupsd (pid $CUPSD_PID) on its own socket; default destination quillorin-pdf"

# ---------------------------------------------------------------- the window

# start_window DIR LOG [VAR=VALUE...]: the window program in DIR, on the
# xcb platform; sets WIN_PID, WID and the geometry WX WY WWIDTH WHEIGHT.
start_window() {
  local dir=$1 log=$2
  shift 2
  (cd "$dir" && exec env -u PRINTER -u LPDEST HOME="$T/home" XDG_RUNTIME_DIR="$T/xdg" QT_QPA_PLATFORM=xcb \
     "$@" "$WINDOW") >"$log" 2>&1 &
  WIN_PID=$!
  wait_for 20 "the window to be mapped" find_window '^ Quillorin$' WID || fail "no window named \" Quillorin\""
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$WID" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/W&/p')"
}

# close_window: WM_DELETE_WINDOW, then the program must end with status 0.
close_window() {
  local rc=0
  "$PROBE" close "$WID" || fail "could not send WM_DELETE_WINDOW to the window"
  wait_for 10 'the window program to end' window_gone || fail "the program still runs 10 s after WM_DELETE_WINDOW"
  wait "$WIN_PID" || rc=$?
  WIN_PID=''
  [ "$rc" -eq 0 ] || fail "the window program ended with status $rc"
}

START=4370148114997  # the field's initial text
start_window "$T/work" "$OUT/window.log"
say "window $WID at $WX,$WY, ${WWIDTH}x$WHEIGHT (pid $WIN_PID)"
[ "$WWIDTH.$WHEIGHT" = 228.112 ] || fail "the window's client area is ${WWIDTH}x$WHEIGHT, not 228x112"
[ "$WX.$WY" = "$(( (1024 - 228) / 2 )).$(( (768 - 112) / 2 ))" ] || fail "the window is at $WX,$WY, not centred on the 1024x768 screen"

# 1. Start-up: the black barcode of the initial code, verified, on the clipboard.
expect start "$START"
check_clipboard start
timeout 5 xclip -selection clipboard -t image/bmp -o >"$OUT/clip-start.bmp" || fail "the clipboard gave no image/bmp"
"$PROBE" same "$OUT/clip-start.bmp" "$OUT/expect-start.png" >"$OUT/clip-start-bmp.diff" \
  || fail "the clipboard's image/bmp is not the picture: $(cat "$OUT/clip-start-bmp.diff")"
say "clipboard offers $(grep -c . "$OUT/clip-start.targets") targets, image/png among them"
# The same drawing as SVG, for vector editors: rasterised, it reads as the code.
timeout 5 xclip -selection clipboard -t image/svg+xml -o >"$OUT/clip-start.svg" || fail "the clipboard gave no image/svg+xml"
timeout 30 rsvg-convert -d 300 -p 300 -b white "$OUT/clip-start.svg" -o "$OUT/clip-start-svg.png" \
  || fail "the clipboard's SVG does not render"
svg_read=$(timeout 30 zbarimg -q "$OUT/clip-start-svg.png" 2>/dev/null) || true
[ "$svg_read" = "EAN-13:$START" ] || fail "the clipboard's SVG reads as '$svg_read', not EAN-13:$START"
say "ok: the clipboard's image/svg+xml reads as $START"
check_screen start
say "ok: start-up picture on the clipboard and on screen"

# 2. Typing: the last digit 7 becomes 8 (a wrong check digit); the change
# handler draws black on red fill without verifying.
WRONG=4370148114998
click_at 60 18
keys End Left 8
expect typed "$WRONG" --fill-color red --no-validate
check_clipboard typed
check_screen typed
say "ok: typing redrew the picture and the clipboard followed"

# 2b. Backspace blanks the last position: the error box (captioned after the
# program) reports the blank, and the clipboard keeps the previous picture.
keys BackSpace
wait_for 10 'the error box' find_window '^Quillorin$' ERRBOX || {
  "$PROBE" shot "$OUT/shot-no-error-box.png"; fail "no error box \"Quillorin\" after blanking a position"; }
"$PROBE" shot "$OUT/shot-error-box.png"
check_clipboard typed
"$PROBE" close "$ERRBOX" || fail "could not close the error box"
wait_for 10 'the error box to close' bash -c "! timeout 5 xdotool search --onlyvisible --name '^Quillorin\$' >/dev/null" \
  || fail "the error box did not close on WM_DELETE_WINDOW"
keys 8
check_clipboard typed
check_screen typed
say "ok: a blank position showed the error box and left the picture as it was"

# 3. The button verifies: the box "Error code..." comes up; once it is closed
# the blue picture is drawn.
verify_box_opens() {
  click_at $((138 + 42)) $((8 + 10))
  wait_for 10 'the verification box' find_window '^Error code\.\.\.$' BOX && return 0
  "$PROBE" shot "$OUT/shot-no-box.png"
  fail "no \"Error code...\" box after the button with a wrong check digit (screenshot: $OUT/shot-no-box.png)"
}
box_gone() { ! timeout 5 xdotool search --onlyvisible --name '^Error code\.\.\.$' >/dev/null; }
verify_box_closes() {  # as its close button under a window manager would
  "$PROBE" close "$BOX" || fail "could not close the verification box"
  wait_for 10 'the verification box to close' box_gone || fail "the verification box did not close on WM_DELETE_WINDOW"
}
verify_box_opens
"$PROBE" shot "$OUT/shot-verify-box.png"
verify_box_closes
expect button "$WRONG" --bar-color blue
check_clipboard button
check_screen button
say "ok: the button showed the verification box, then the blue picture"

# 4. The window stays usable while the box is open, and the newest drawing
# wins: typing a valid code (4370148114980) meanwhile redraws at once, and
# closing the box afterwards must not bring back the blue picture it held up.
CODE=4370148114980
verify_box_opens
keys End Left Left 8 0
expect retyped "$CODE" --fill-color red --no-validate
check_clipboard retyped  # the box, centred on the screen, covers the picture
verify_box_closes
check_clipboard retyped
check_screen retyped
say "ok: typing while the box was open redrew, and closing it kept the newer picture"

# 5. Double click on the picture: red, turned by 180 degrees.
click_at $((8 + 105)) $((33 + 37)) --repeat 2 --delay 80
expect turned "$CODE" --bar-color red --angle 180 --fill-color red --no-validate
check_clipboard turned
check_screen turned
say "ok: the double click drew the red half turn"

# 6. The printer glyph: screen.bmp in the working directory, one job on the
# default destination, and a PDF that scans back to the code in the field.
click_at $((115 + 8)) $((10 + 8))
wait_for 10 'screen.bmp' test -s "$T/work/screen.bmp" || fail "no screen.bmp in the window's working directory"
print_done() {
  compgen -G "$T/pdf/*.pdf" >/dev/null || return 1
  [ -z "$(timeout 10 lpstat -W not-completed -o 2>/dev/null)" ] || return 1
  [ -n "$(timeout 10 lpstat -W completed -o 2>/dev/null)" ]
}
wait_for 60 'the PDF printer' print_done || {
  say "jobs: $(timeout 10 lpstat -W all -o 2>&1)"; ls -la "$T/pdf" >&2; fail "the print queue produced no PDF"; }
cp "$T/work/screen.bmp" "$OUT/screen.bmp"
[ "$(head -c 2 "$OUT/screen.bmp")" = BM ] || fail "screen.bmp is not a BMP file"
"$PROBE" same "$OUT/screen.bmp" "$OUT/expect-turned.png" >"$OUT/screen.diff" 2>&1 \
  || fail "screen.bmp is not the shown picture: $(cat "$OUT/screen.diff")"
jobs_done=$(timeout 10 lpstat -W completed -o | wc -l)
[ "$jobs_done" -eq 1 ] || fail "$jobs_done print jobs for one click on the printer glyph"
cp "$(compgen -G "$T/pdf/*.pdf" | head -n 1)" "$OUT/printed.pdf"
pages=$(timeout 30 pdfinfo "$OUT/printed.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the printed PDF has ${pages:-no} pages, not 1"
timeout 60 pdftoppm -r 300 -png -singlefile "$OUT/printed.pdf" "$OUT/printed"
read_back=$(timeout 60 zbarimg -q "$OUT/printed.png" 2>"$OUT/zbarimg.err") || true
[ "$read_back" = "EAN-13:$CODE" ] || fail "the printed page reads \"$read_back\", not EAN-13:$CODE ($OUT/printed.png)"
say "ok: screen.bmp is the shown picture; the printed page scans as $read_back"

# The printed size of the picture (measured, not asserted): the bounding box
# of what the page paints, against 210 x 75 pixels at 96 dpi.
timeout 30 pdfimages -list "$OUT/printed.pdf" >"$OUT/printed-images.txt" 2>&1 || true
bbox=$(timeout 60 gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox "$OUT/printed.pdf" 2>&1 | sed -n 's/^%%HiResBoundingBox: //p')
size=$(echo "$bbox" | awk '{ w = ($3 - $1) * 25.4 / 72; h = ($4 - $2) * 25.4 / 72;
  if (h > w) { t = w; w = h; h = t; rot = " (turned a quarter on the page)" }
  printf "%.2f %.2f %s", w, h, rot }')
read -r width height turned <<<"$size"
say "printed picture: $width x $height mm${turned:+ $turned}; nominal 55.56 x 19.84 mm (210 x 75 px at 96 dpi);" \
  "image in the PDF: $(sed -n 3p "$OUT/printed-images.txt" | awk '{ print $4 "x" $5 " px at " $13 "x" $14 " ppi" }')"
if awk -v w="$width" -v h="$height" 'BEGIN { d1 = w - 55.5625; d2 = h - 19.84375;
     exit !(d1 * d1 < 0.01 && d2 * d2 < 0.01) }'; then  # within 0.1 mm
  say "the page shows the barcode at its nominal size"
else
  fail "the page does not show the barcode at its nominal size"
fi

# 6b. Two error boxes in a row: a digit typed over the last two positions
# first blanks both, then fills one. After each box the keyboard is back in
# the field with no window manager to give it back, so the next digit, sent
# to whatever has the keyboard, completes the code there.
box_closed() { ! timeout 5 xdotool search --onlyvisible --name '^Quillorin$' 2>/dev/null | grep -qx "$1"; }
other_box() { find_window '^Quillorin$' ERRBOX && [ "$ERRBOX" != "$1" ]; }
keys End shift+Left shift+Left 9
previous=none
for box in first second; do
  wait_for 10 "the $box error box" other_box "$previous" || {
    "$PROBE" shot "$OUT/shot-no-$box-box.png"; fail "no $box error box after a digit over two selected positions"; }
  "$PROBE" close "$ERRBOX" || fail "could not close the $box error box"
  wait_for 10 "the $box error box to close" box_closed "$ERRBOX" || fail "the $box error box did not close"
  previous=$ERRBOX
done
sleep 0.3
timeout 10 xdotool key 7
expect refocused "$START" --fill-color red --no-validate
check_clipboard refocused
say "ok: after two error boxes in a row the next digit went to the field"

# 7. Closed the way a window manager closes it: the program ends.
close_window
say "ok: WM_DELETE_WINDOW ended the program (status 0)"

# 8. With no print command to start, the printer glyph says so in the error
# box instead of failing silently; screen.bmp is written all the same.
mkdir -p "$T/work-no-lp" "$T/no-bin"
start_window "$T/work-no-lp" "$OUT/window-no-lp.log" PATH="$T/no-bin"
click_at $((115 + 8)) $((10 + 8))
wait_for 10 'the error box' find_window '^Quillorin$' ERRBOX || {
  "$PROBE" shot "$OUT/shot-no-lp.png"; fail "no error box when the print command cannot be started"; }
"$PROBE" shot "$OUT/shot-no-lp-box.png"
test -s "$T/work-no-lp/screen.bmp" || fail "no screen.bmp when the print command cannot be started"
"$PROBE" close "$ERRBOX" || fail "could not close the error box"
wait_for 10 'the error box to close' bash -c "! timeout 5 xdotool search --onlyvisible --name '^Quillorin\$' >/dev/null" \
  || fail "the error box did not close on WM_DELETE_WINDOW"
close_window
say "ok: without lp the printer glyph showed the error box"
# 9. The command line prints a sheet of labels to the same queue: the printed
# PDF keeps the sheet's A4 page and its labels where the stock has them, and
# every code scans (zbar names each code once, however many labels carry it).
before=$(compgen -G "$T/pdf/*.pdf" | wc -l)
printf '%s\n' 4370148114997 5901234123457 4006381333931 >"$OUT/sheet-codes.txt"
"$CLI" --sheet L7160 --copies 2 --batch "$OUT/sheet-codes.txt" -o "$OUT/sheet.pdf" --print 2>"$OUT/sheet-print.err" \
  || fail "quillorin-cli --print exited with $?: $(cat "$OUT/sheet-print.err")"
sheet_printed() { [ "$(compgen -G "$T/pdf/*.pdf" | wc -l)" -gt "$before" ] && [ -z "$(timeout 10 lpstat -W not-completed -o 2>/dev/null)" ]; }
wait_for 60 'the printed sheet' sheet_printed || { say "jobs: $(timeout 10 lpstat -W all -o 2>&1)"; fail "the sheet was not printed"; }
cp "$(ls -t "$T"/pdf/*.pdf | head -n 1)" "$OUT/printed-sheet.pdf"
info=$(timeout 30 pdfinfo "$OUT/printed-sheet.pdf" 2>/dev/null)
grep -q '^Pages: *1$' <<<"$info" || fail "the printed sheet has not 1 page: $info"
grep -Eq '^Page size: *59[56](\.[0-9]*)? x 84[12](\.[0-9]*)? pts' <<<"$info" || fail "the printed sheet is not A4: $(grep 'Page size' <<<"$info")"
timeout 60 pdftoppm -r 300 -png -singlefile "$OUT/printed-sheet.pdf" "$OUT/printed-sheet"
reads=$(timeout 60 zbarimg -q "$OUT/printed-sheet.png" 2>/dev/null | sort -u | tr '\n' ' ') || true
[ "$reads" = "EAN-13:4006381333931 EAN-13:4370148114997 EAN-13:5901234123457 " ] \
  || fail "the printed sheet reads \"$reads\", not the three codes"
# The ink's top edge: the first row's bars, 15.15 mm plus half of what the label leaves (0.07 mm) from the top.
top=$("$PROBE" ink "$OUT/printed-sheet.png" | awk '{ printf "%.2f", $2 * 25.4 / 300 }')
awk -v t="$top" 'BEGIN { d = t - 15.18; exit !(d * d < 0.04) }' || fail "the printed labels start ${top} mm from the top, not 15.18"
say "ok: a sheet printed from the command line: A4, its three codes scan, the first row ${top} mm from the top (15.18 expected)"

# 10. A queue named after a space (--print QUEUE) is no value of --print but a
# second CODE: the tool finds the queue in lpstat's list and says how to give it.
spaced_status=0
"$CLI" --print quillorin-pdf 4370148114997 -o "$OUT/spaced.bmp" 2>"$OUT/spaced.err" || spaced_status=$?
[ "$spaced_status" -eq 2 ] || fail "--print QUEUE CODE exited with $spaced_status, not 2: $(cat "$OUT/spaced.err")"
grep -qxF "quillorin-cli: did you mean --print=quillorin-pdf? (--print takes its value only after '=')" "$OUT/spaced.err" \
  || fail "--print QUEUE CODE gave no hint: $(cat "$OUT/spaced.err")"
[ ! -e "$OUT/spaced.bmp" ] || fail "--print QUEUE CODE wrote a picture"
say "ok: --print QUEUE CODE asks whether --print=QUEUE was meant"

say "all end-to-end checks passed"
