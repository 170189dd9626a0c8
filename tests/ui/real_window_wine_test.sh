#!/usr/bin/env bash
# Drives kalvor.exe, in Slovak, in a real window under Wine and Xvfb, as a
# Windows user would: presses Start with the mouse, checks a screenshot (the
# Slovak caption of Nastavenia, both marks, the ball
# moved down the tube), then times the ball with two presses of Start/Stop and
# reads the interval off the stopwatch display. tests/window_probe.sh reads
# the window off the screenshots, the stopwatch with OCR.
# Usage: real_window_wine_test.sh path/to/kalvor.exe [screenshot.png]
# ${probed[start]} and the like are left unquoted on purpose: each gives
# xdotool two arguments.
# shellcheck disable=SC2086
set -euo pipefail
exe=$1
keep=${2:-}

source "$(dirname "$0")/../desktop.sh"
start_xvfb

# A Wine server of this display's own, ended with the test. The program in
# Slovak by its command line: Wine in C.UTF-8 is an English Windows.
LC_ALL=C.UTF-8 "$wine_run" "$exe" --language sk >"$work/kalvor.log" 2>&1 &
kill_at_exit $!
on_exit stop_wine

wid=$(wait_for_window 60 Kalvor) ||
  fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"

shot() { /usr/bin/import -window "$wid" "$work/$1.png"; }

# Where the client area lies in Wine's window, found by the upper mark, once
# the window stands still.
probe_standing_window "$wid" before || fail "no upper mark in the window, standing still"
echo "client area at ${probed[client]} in the window"
client=${probed[client]/ /,}
# The settings button's caption, read by OCR inside Wine's focus frame (at
# 12,360, 75 x 25): Slovak's, not Czech's "Nastavení".
read -r left top <<<"${probed[client]}"
settings=$("$tests_dir/window_probe.sh" --read "$((left + 16)),$((top + 364)),67,17" --language slk \
             "$work/before.png" | tr -d ' \n')
[[ $settings == Nastavenia ]] || fail "the settings button reads '$settings', not 'Nastavenia': not the Slovak program"

xdotool mousemove --window "$wid" ${probed[start]} click 1
pressed=$SECONDS
# Until the ball's top has sunk below row 60.
shoot_until_ball_below "$wid" falling "$client" 60
xdotool mousemove --window "$wid" ${probed[stopwatch_button]} click 1
# The interval the stopwatch measures: this sleep is what it times.
sleep 2
xdotool mousemove --window "$wid" ${probed[stopwatch_button]} click 1
# Until the display has stopped: two shots in a row read the same seconds,
# for at most 10 s.
reading=''
for _ in {1..20}; do
  shot after
  probe_window --client "$client" --stopwatch "$work/after.png" || fail "the probe could not read the shot"
  [[ -n ${probed[stopwatch]:-} && ${probed[stopwatch]} == "$reading" ]] && break
  reading=${probed[stopwatch]:-}
  sleep 0.5
done
[[ -n "$keep" ]] && cp "$work/after.png" "$keep"

probed_mark $upper_mark_row || fail "no upper mark at y = $upper_mark_row"
probed_mark $lower_mark_row || fail "no lower mark at y = $lower_mark_row"
probed_mark 200 && fail "a black row where no mark belongs"

ball=${probed[ball]}
[[ -n "$ball" ]] || fail "no ball in the tube"
(( ball > 60 && ball < 400 )) || fail "the ball's top is at $ball, not moved down the tube as expected"
echo "ball top at y = $ball, $((SECONDS - pressed)) s after Start; marks at $upper_mark_row and $lower_mark_row"

text=${probed[stopwatch]:-}
echo "stopwatch shows '$text'"
[[ "$text" =~ ^[0-9]+\.[0-9][0-9]$ ]] || fail "the stopwatch display does not read as seconds with two decimals: '$text'"
# Two presses 2 s apart; Wine and xdotool add a little either way.
awk -v t="$text" 'BEGIN { exit !(t >= 1.5 && t <= 3.5) }' ||
  fail "the stopwatch shows $text s for presses about 2 s apart"
echo "1 passed, 0 failed"
