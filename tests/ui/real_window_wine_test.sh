#!/usr/bin/env bash
# Drives kalvor.exe in a real window under Wine and Xvfb, as a Windows user
# would: presses Start with the mouse, checks a screenshot (both marks, the ball
# moved down the tube), then times the ball with two presses of Start/Stop and
# reads the interval off the stopwatch display.
# Usage: real_window_wine_test.sh path/to/kalvor.exe [screenshot.png]
# ImageMagick is called by its full path: another "convert" may come first on PATH.
# $(at X Y) is left unquoted on purpose: it gives xdotool two arguments.
# shellcheck disable=SC2046
set -euo pipefail
exe=$1
keep=${2:-}

source "$(dirname "$0")/../../scripts/common.sh"
start_xvfb

# A Wine server of this display's own, ended with the test.
LC_ALL=C.UTF-8 "$wine_run" "$exe" >"$work/kalvor.log" 2>&1 &
kill_at_exit $!
on_exit stop_wine

wid=$(wait_for_window 60 Kalvor) ||
  fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
sleep 2

shot() { /usr/bin/import -window "$wid" "$work/$1.png"; }
pixel() { /usr/bin/convert "$work/$1.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }
black() { [[ "$(pixel "$1" "$2" "$3")" == "0,0,0" ]]; }

# Where the client area lies in Wine's window: the upper mark is the first
# row of 100 black pixels in a row, at client x = 120, y = 110.
shot before
read -r left top < <(/usr/bin/convert "$work/before.png" -depth 8 txt:- | awk -F'[,:]' '
  /#000000/ { x = $1 + 0; y = $2 + 0
              if (y == py && x == px + 1) run++; else { run = 1; sx = x }
              py = y; px = x
              if (run == 100) { print sx - 120, y - 110; exit } }')
[[ -n "${left:-}" ]] || fail "no upper mark in the window"
echo "client area at $left, $top in the window"
at() { echo $((left + $1)) $((top + $2)); }

# Start sits at 12, 40 and measures 75 x 25; Start/Stop at 12, 80, 73 x 25.
xdotool mousemove --window "$wid" $(at 49 52) click 1
sleep 4
xdotool mousemove --window "$wid" $(at 48 92) click 1
sleep 2
xdotool mousemove --window "$wid" $(at 48 92) click 1
sleep 1
shot after
[[ -n "$keep" ]] && cp "$work/after.png" "$keep"

read -r mx my < <(at 130 110)
black after "$mx" "$my" || fail "no upper mark at y = 110"
black after "$mx" $((my + 240)) || fail "no lower mark at y = 350"
black after "$mx" $((my + 90)) && fail "a black row where no mark belongs"

# The ball's column: its first black row apart from the two mark rows.
ball=$(/usr/bin/convert "$work/after.png" -crop "1x560+$((left + 175))+$top" +repage -depth 8 txt:- |
       awk -F'[,:]' '/#000000/ { y = $2 + 0; if (y != 110 && y != 350 && ball == "") ball = y } END { print ball }')
[[ -n "$ball" ]] || fail "no ball in the tube"
(( ball > 60 && ball < 400 )) || fail "the ball's top is at $ball, not moved down the tube as expected"
echo "ball top at y = $ball after about 7 s; marks at 110 and 350"

# The stopwatch display (Label2 at 10, 272): read it, enlarged, with OCR.
/usr/bin/convert "$work/after.png" -crop "150x40+$((left + 10))+$((top + 272))" +repage \
  -resize 400% -colorspace Gray -threshold 60% "$work/display.png"
text=$(tesseract "$work/display.png" - --psm 7 -c tessedit_char_whitelist=0123456789. 2>/dev/null | tr -d '[:space:]')
echo "stopwatch shows '$text'"
[[ "$text" =~ ^[0-9]+\.[0-9][0-9]$ ]] || fail "the stopwatch display does not read as seconds with two decimals: '$text'"
# Two presses 2 s apart; Wine and xdotool add a little either way.
awk -v t="$text" 'BEGIN { exit !(t >= 1.5 && t <= 3.5) }' ||
  fail "the stopwatch shows $text s for presses about 2 s apart"
echo "1 passed, 0 failed"
