# SPDX-License-Identifier: Apache-2.0
# The window on Wayland compositors: GNOME's mutter nested on Xvfb, with its
# XWayland, for the platform the window chooses and for what reaches the
# clipboard at start-up; a headless weston for a compositor with no seat.
#
# mutter is the compositor of Debian's default desktop, and it answers a copy
# it refuses (one made before any input) by cancelling it, which the window
# can see and report. weston drops such a copy without a word when another
# program owns the clipboard, so it cannot give those verdicts; headless, it
# has no seat at all, the one case tried on it here.
#
# Each row starts the window with the clipboard empty (wl-copy --clear) or
# owned by wl-copy, and reads the clipboard from both sides: wl-paste on
# Wayland, xclip on XWayland. A native window's boxes are Wayland toplevels,
# which no X tool sees: they are read from the client's own protocol trace
# (WAYLAND_DEBUG), where each toplevel's title is set.
#
# Everything runs in a temporary folder with its own runtime directory and
# session bus (mutter's XWayland alone takes free X display numbers of its
# choosing); the compositors, their X servers and the window are stopped by
# their process ids however the stage ends, and every wait is bounded. Pictures, screenshots
# and logs stay in BUILD/wayland.
# shellcheck shell=bash
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
stage_start=$(date +%s.%N)

WAYLAND_PACKAGES=(libx11-dev xvfb x11-utils xdotool xclip dbus mutter xwayland weston wl-clipboard qt6-wayland)
ensure_packages "${BUILD_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}"
install_time=$(elapsed "$stage_start")

prepare_end_to_end wayland
checks_start=$(date +%s.%N)

# ---------------------------------------------------------------- helpers

T=$(mktemp -d /tmp/quillorin-wayland.XXXXXX)
XVFB_PID='' MUTTER_PID='' WESTON_PID='' WIN_PID='' OWNER_PID=''
ROWS=()

say() { echo "wayland: $*" >&2; }

cleanup() {
  local rc=$?
  set +e
  trap - EXIT INT TERM
  [ -n "$WIN_PID" ] && stop_pid "$WIN_PID" "the window"
  [ -n "$OWNER_PID" ] && stop_pid "$OWNER_PID" "wl-copy"
  [ -n "$MUTTER_PID" ] && stop_pid "$(cat "$T/mutter.pid" 2>/dev/null || echo "$MUTTER_PID")" "mutter"
  [ -n "$MUTTER_PID" ] && stop_pid "$MUTTER_PID" "mutter's session bus"
  [ -n "$WESTON_PID" ] && stop_pid "$WESTON_PID" "weston"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID" "Xvfb"
  rm -rf "$T"
  if [ "$rc" -ne 0 ]; then
    say "FAILED; pictures, screenshots and logs are in $OUT"
    if [ -s "$OUT/window.log" ]; then
      say "the window's output (protocol trace left out):"
      grep -av '^\[' "$OUT/window.log" | tail -n 20 >&2
    fi
  fi
  if [ ${#ROWS[@]} -gt 0 ]; then
    say "rows:"
    printf '  %s\n' "${ROWS[@]}" >&2
  fi
  say "installing took $install_time s; checks took $(elapsed "$checks_start") s; the whole stage $(elapsed "$stage_start") s"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM


# ---------------------------------------------------------------- mutter

mkdir -p "$T/xdg" "$T/home" "$T/work"
chmod 700 "$T/xdg"
export XDG_RUNTIME_DIR=$T/xdg HOME=$T/home
unset WAYLAND_DISPLAY DISPLAY XAUTHORITY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$T/display" >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_for 15 "Xvfb to choose a display" test -s "$T/display" || fail "Xvfb did not start: $(tail -n 5 "$OUT/xvfb.log")"
XVFB=":$(head -n 1 "$T/display")"
say "Xvfb (pid $XVFB_PID) on $XVFB"

# mutter needs a session bus; its own, which ends with it. mutter starts
# XWayland itself and hands its clients the X display and authority.
WL=quillorin-wl
# shellcheck disable=SC2016  # $$ is the inner shell's, which becomes mutter
DISPLAY=$XVFB timeout 900 dbus-run-session -- sh -c 'echo $$ >"$1"; shift; exec "$@"' sh "$T/mutter.pid" \
  mutter --nested --wayland-display="$WL" >"$OUT/mutter.log" 2>&1 &
MUTTER_PID=$!
mutter_ready() {
  [ -S "$XDG_RUNTIME_DIR/$WL" ] && grep -q 'Using public X11 display' "$OUT/mutter.log" &&
    compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" >/dev/null
}
wait_for 30 "mutter and its XWayland" mutter_ready || fail "mutter did not start: $(tail -n 5 "$OUT/mutter.log")"
XWAYLAND=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$OUT/mutter.log" | head -n 1)
XAUTH=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
export WAYLAND_DISPLAY=$WL XAUTHORITY=$XAUTH
# mutter's output on Xvfb, where the pointer and the keys reach it.
# Named only by _NET_WM_NAME, which xdotool's search does not read.
nested_window() {
  NESTED=$(DISPLAY=$XVFB timeout 5 xwininfo -root -children | awk '$2 == "\"mutter\":" { print $1; exit }')
  [ -n "$NESTED" ]
}
wait_for 10 "mutter's window" nested_window || fail "no mutter window on $XVFB"
DISPLAY=$XVFB timeout 10 xdotool mousemove --window "$NESTED" 700 500 windowfocus --sync "$NESTED" ||
  fail "could not give mutter's window the X focus"
say "mutter (pid $(cat "$T/mutter.pid")) as Wayland display $WL, XWayland on $XWAYLAND"

# ---------------------------------------------------------------- the rows

START=4370148114997  # the field's initial text
"$CLI" "$START" -o "$OUT/expect-start.png" --format png 2>"$OUT/expect-start.err" ||
  fail "quillorin-cli $START: $(cat "$OUT/expect-start.err")"
OWNED_TEXT="held by wl-copy"

# clipboard_before empty|owned: the clipboard's state when the window starts.
# wl-copy and wl-paste each map a surface for a moment to get the keyboard,
# without which mutter refuses them the selection; a surface that has just
# gone can take the keyboard from the next one, so the state is read through
# XWayland here, and wl-copy is given a moment and three tries.
clipboard_before() {
  if [ -n "$OWNER_PID" ]; then stop_pid "$OWNER_PID" "wl-copy"; OWNER_PID=''; fi
  timeout 10 wl-copy --clear || fail "wl-copy --clear failed"
  wait_for 10 "the clipboard to be empty" x_empty || fail "the clipboard is not empty after wl-copy --clear"
  [ "$1" = owned ] || return 0
  local _
  for _ in 1 2 3; do
    sleep 0.5
    printf '%s' "$OWNED_TEXT" | timeout 300 wl-copy --foreground --type text/plain 2>>"$OUT/wl-copy.err" &
    OWNER_PID=$!
    wait_for 5 "wl-copy to own the clipboard" x_holds_text && return 0
    stop_pid "$OWNER_PID" "wl-copy"
    OWNER_PID=''
  done
  fail "wl-copy did not take the clipboard in three tries"
}
wayland_empty() { [ "$(timeout 5 wl-paste --list-types 2>&1)" = "No selection" ]; }
wayland_holds_text() { [ "$(timeout 5 wl-paste --no-newline --type text/plain 2>/dev/null)" = "$OWNED_TEXT" ]; }

# The start-up picture as each side's clipboard offers it.
wayland_holds_start() {
  timeout 5 wl-paste --list-types 2>/dev/null | grep -qx image/png || return 1
  timeout 5 wl-paste --type image/png >"$OUT/$ROW-wl.png" 2>/dev/null || return 1
  "$PROBE" same "$OUT/$ROW-wl.png" "$OUT/expect-start.png" >"$OUT/$ROW-wl.diff" 2>&1
}
x_holds_start() {
  DISPLAY=$XWAYLAND timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png || return 1
  DISPLAY=$XWAYLAND timeout 5 xclip -selection clipboard -t image/png -o >"$OUT/$ROW-x.png" 2>/dev/null || return 1
  "$PROBE" same "$OUT/$ROW-x.png" "$OUT/expect-start.png" >"$OUT/$ROW-x.diff" 2>&1
}
x_holds_text() {
  [ "$(DISPLAY=$XWAYLAND timeout 5 xclip -selection clipboard -t UTF8_STRING -o 2>/dev/null)" = "$OWNED_TEXT" ]
}
x_empty() { ! DISPLAY=$XWAYLAND timeout 5 xclip -selection clipboard -t TARGETS -o >/dev/null 2>&1; }

# What the window's trace shows: the titles of the toplevels it made.
titles() { grep -ao 'xdg_toplevel@[0-9]*\.set_title("[^"]*")' "$OUT/$ROW.log" | sed 's/.*set_title("\(.*\)")/\1/'; }
has_title() { titles | grep -qx -- "$1"; }
x_window() { DISPLAY=$XWAYLAND timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# start_window ROW [VAR=VALUE...]: the window program, traced, in its own folder.
start_window() {
  ROW=$1
  shift
  mkdir -p "$T/work/$ROW"
  (cd "$T/work/$ROW" && exec env WAYLAND_DEBUG=client "$@" "$WINDOW") >"$OUT/$ROW.log" 2>&1 &
  WIN_PID=$!
  ln -sf "$ROW.log" "$OUT/window.log"
}
box_closed() { grep -aq 'xdg_toplevel@[0-9]*\.destroy()' "$OUT/$ROW.log"; }

# press_until WHAT CONDITION KEY: presses KEY until CONDITION holds, three
# times at most. wl-paste takes the keyboard for a moment on mutter (to be
# allowed to read the selection), and a key pressed while mutter gives it
# back reaches no surface.
press_until() {
  local what=$1 condition=$2 key=$3 _
  for _ in 1 2 3; do
    "$condition" && return 0
    sleep 0.5
    keys "$key"
    wait_for 3 "$what" "$condition" && return 0
  done
  return 1
}

stop_window() { stop_pid "$WIN_PID" "the window"; WIN_PID=''; }
shot() { DISPLAY=$XVFB "$PROBE" shot "$OUT/$ROW.png" || true; }

# Keys as the user types them into mutter's output, which passes them to the
# surface it has focused. Its window on Xvfb holds the X focus from the start:
# a focus change would make mutter take the keyboard from its surfaces and
# give it back, losing a key pressed meanwhile.
keys() { DISPLAY=$XVFB timeout 10 xdotool key --delay 80 "$@"; }

# row_xcb ROW BEFORE [VAR=VALUE...]: the window must run through XWayland and
# put the start-up picture on both clipboards, whatever was there before.
row_xcb() {
  local row=$1 before=$2 wid
  shift 2
  clipboard_before "$before"
  start_window "$row" DISPLAY="$XWAYLAND" "$@"
  wait_for 20 "the window on XWayland" bash -c "[ -n \"\$(DISPLAY=$XWAYLAND timeout 5 xdotool search --onlyvisible --name '^ Quillorin\$' 2>/dev/null)\" ]" ||
    { shot; fail "$row: no X window \" Quillorin\" on XWayland"; }
  wid=$(x_window '^ Quillorin$')
  has_title ' Quillorin' && fail "$row: the window made a Wayland toplevel besides its X window"
  wait_for 10 "the start-up picture on the X clipboard" x_holds_start || { shot; fail "$row: xclip does not read the start-up picture"; }
  wait_for 10 "the start-up picture on the Wayland clipboard" wayland_holds_start ||
    { shot; fail "$row: wl-paste does not read the start-up picture"; }
  shot
  [ -z "$(x_window '^Quillorin$')" ] || fail "$row: an error box came up"
  local geometry
  # xdotool counts a reparenting window manager's frame twice; xwininfo does not.
  geometry=$(DISPLAY=$XWAYLAND timeout 5 xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } END { print x "," y }')
  stop_window
  ROWS+=("$row: platform xcb (X window, client area at $geometry), clipboard $before before: start-up picture on wl-paste and xclip, no box")
  say "ok: ${ROWS[-1]}"
}

# row_native ROW BEFORE [VAR=VALUE...]: the window runs on Wayland itself;
# mutter refuses the copy made before any input, the window says so in the
# error box, and the first key makes the copy again.
row_native() {
  local row=$1 before=$2 after
  shift 2
  clipboard_before "$before"
  start_window "$row" "$@"
  wait_for 20 "the window's toplevel" has_title ' Quillorin' || fail "$row: no Wayland toplevel \" Quillorin\""
  [ -z "$(x_window 'Quillorin$')" ] || fail "$row: the window runs through XWayland"
  wait_for 10 "the refusal" grep -aq 'wl_data_source@[0-9]*\.cancelled()' "$OUT/$ROW.log" ||
    fail "$row: mutter did not cancel the start-up copy (it is accepted now?)"
  wait_for 10 "the error box" has_title 'Quillorin' || { shot; fail "$row: no error box after the refused copy"; }
  sleep 0.5
  shot
  cp "$OUT/$ROW.png" "$OUT/$ROW-box.png"
  # Where the box says the clipboard is behind, it is.
  if [ "$before" = owned ]; then
    wayland_holds_text || fail "$row: the clipboard lost wl-copy's text although the copy was refused"
    x_holds_text || fail "$row: XWayland's clipboard lost wl-copy's text"
  else
    wayland_empty || fail "$row: the clipboard is not empty although the copy was refused"
  fi
  # Return closes the box. It is the program's first input, which the
  # compositor lets it copy with: the clipboard catches up then.
  press_until "the error box to close" box_closed Return || { shot; fail "$row: the error box did not close on Return"; }
  wait_for 10 "the start-up picture on the Wayland clipboard" wayland_holds_start ||
    { shot; fail "$row: after the first key, wl-paste still does not read the start-up picture"; }
  wait_for 10 "the start-up picture on the X clipboard" x_holds_start ||
    { shot; fail "$row: after the first key, xclip does not read the start-up picture"; }
  grep -aq 'set_selection(wl_data_source@[0-9]*, [1-9]' "$OUT/$ROW.log" ||
    fail "$row: the copy made again carries no input serial"
  [ "$(grep -ac 'set_title("Quillorin")' "$OUT/$ROW.log")" = 1 ] || fail "$row: more than one error box"
  shot
  stop_window
  after="wl-paste and xclip read the start-up picture"
  ROWS+=("$row: platform wayland, clipboard $before before: copy cancelled by mutter, error box;" \
         "    after Return closed the box (the first input): $after")
  say "ok: ${ROWS[-2]}${ROWS[-1]}"
}

row_xcb xcb-empty empty
row_xcb xcb-owned owned
row_native wayland-empty empty
row_native wayland-owned owned
# The user's own choice wins over the X display.
row_native wayland-chosen empty DISPLAY="$XWAYLAND" QT_QPA_PLATFORM=wayland
# An X display that cannot be opened: Qt goes on to Wayland.
row_native wayland-no-x-server owned DISPLAY="$T/no-x-server:0"

if [ -n "$OWNER_PID" ]; then stop_pid "$OWNER_PID" "wl-copy"; OWNER_PID=''; fi
stop_pid "$(cat "$T/mutter.pid")" "mutter"
stop_pid "$MUTTER_PID" "mutter's session bus"
MUTTER_PID=''

# ---------------------------------------------------------------- no seat

# A headless weston has no input devices, so no seat: Qt cannot copy at all,
# and says so only in a warning, which the window turns into its error box
# before the window opens.
WL=quillorin-headless
timeout 300 weston --backend=headless-backend.so --socket="$WL" --width=1024 --height=768 --idle-time=0 \
  >"$OUT/weston.log" 2>&1 &
WESTON_PID=$!
wait_for 20 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WL" || fail "weston did not start: $(tail -n 5 "$OUT/weston.log")"
export WAYLAND_DISPLAY=$WL
ROW=no-seat
start_window "$ROW"
wait_for 20 "the error box" has_title 'Quillorin' || fail "$ROW: no error box where there is no seat to copy with"
grep -aq "no wl_seats" "$OUT/$ROW.log" && fail "$ROW: Qt's warning reached the output instead of the error box"
grep -aq 'wl_seat' "$OUT/$ROW.log" && fail "$ROW: weston offered a seat after all"
has_title ' Quillorin' && fail "$ROW: the window opened before the error box was closed"
stop_window
ROWS+=("no-seat: platform wayland (headless weston, no seat): error box before the window opens, no warning on stderr")
say "ok: ${ROWS[-1]}"
say "all Wayland checks passed"
