#!/usr/bin/env bash
# Drives the built program in a real X window under Xvfb: presses Start with
# the mouse and checks a screenshot of the window: the ball has moved down
# the tube and the marks stand at their rows (tests/desktop.sh's
# upper_mark_row and lower_mark_row). tests/window_probe.sh reads the window
# off the screenshots.
# Usage: real_window_test.sh path/to/kalvor [screenshot.png]
# ${probed[start]} is left unquoted on purpose: it gives xdotool two arguments.
# shellcheck disable=SC2086
set -euo pipefail
kalvor=$1
keep=${2:-}

source "$(dirname "$0")/../desktop.sh"
start_xvfb

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$kalvor" >"$work/kalvor.log" 2>&1 &
kill_at_exit $!

wid=$(wait_for_window 20 Kalvor) ||
  fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"

shot() { /usr/bin/import -window "$wid" "$work/$1.png"; }

for _ in {1..20}; do shot before; probe_window "$work/before.png" && break; sleep 0.5; done
[[ -n ${probed[client]:-} ]] || fail "no marks in the window: $(cat "$work/kalvor.log")"
# With no window manager the window has no frame: the client area is all of it.
[[ ${probed[client]} == "0 0" ]] || fail "the client area is at ${probed[client]} in the window, not at 0, 0"
client=${probed[client]/ /,}

xdotool mousemove --window "$wid" ${probed[start]} click 1
pressed=$SECONDS
# Shot again and again until the ball's top has sunk below row 60 (the
# default run takes a few seconds to get there).
shoot_until_ball_below "$wid" after "$client" 60
[[ -n "$keep" ]] && cp "$work/after.png" "$keep"

probed_mark $upper_mark_row || fail "no upper mark at y = $upper_mark_row"
probed_mark $lower_mark_row || fail "no lower mark at y = $lower_mark_row"
probed_mark $((upper_mark_row + 1)) && fail "the upper mark is thicker than one pixel"
probed_mark 200 && fail "a black row where no mark belongs"

top=${probed[ball]}
[[ -n "$top" ]] || fail "no ball in the tube"
(( top > 60 && top < 400 )) || fail "the ball's top is at $top, not moved down the tube as expected"
echo "ball top at y = $top, $((SECONDS - pressed)) s after Start; marks at $upper_mark_row and $lower_mark_row"
echo "1 passed, 0 failed"
