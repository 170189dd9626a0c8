#!/usr/bin/env bash
# Drives the built program in a real X window under Xvfb: presses Start with
# the mouse and checks a screenshot of the window: the ball has moved down
# the tube and the marks stand at y = 110 and y = 350.
# Usage: real_window_test.sh path/to/kalvor [screenshot.png]
# ImageMagick is called by its full path: another "convert" may come first on PATH.
set -euo pipefail
kalvor=$1
keep=${2:-}

source "$(dirname "$0")/../../scripts/common.sh"
start_xvfb

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$kalvor" >"$work/kalvor.log" 2>&1 &
kill_at_exit $!

wid=$(wait_for_window 20 Kalvor) ||
  fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
sleep 0.5

# Start sits at 12, 40 and measures 75 x 25.
xdotool mousemove --window "$wid" 49 52 click 1
sleep 6
/usr/bin/import -window "$wid" "$work/shot.png"
[[ -n "$keep" ]] && cp "$work/shot.png" "$keep"

pixel() { /usr/bin/convert "$work/shot.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
black() { [[ "$(pixel "$1" "$2")" == "0,0,0" ]]; }

black 130 110 || fail "no upper mark at y = 110"
black 130 350 || fail "no lower mark at y = 350"
black 130 111 && fail "the upper mark is thicker than one pixel"
black 130 200 && fail "a black row where no mark belongs"

# The ball's column: find its black rows apart from the two mark rows.
top=$(/usr/bin/convert "$work/shot.png" -crop 1x560+175+0 +repage -depth 8 txt:- |
      awk -F'[,:]' '/#000000/ { y = $2 + 0; if (y != 110 && y != 350 && top == "") top = y } END { print top }')
[[ -n "$top" ]] || fail "no ball in the tube"
(( top > 60 && top < 400 )) || fail "the ball's top is at $top, not moved down the tube as expected"
echo "ball top at y = $top after about 6 s; marks at 110 and 350"
echo "1 passed, 0 failed"
