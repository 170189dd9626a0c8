#!/usr/bin/env bash
# The monkey (tests/ui/monkey.py): random input from a seed into the real
# program's windows, kalvor under Xvfb or kalvor.exe under Wine, for
# $KALVOR_MONKEY_SECONDS (60 by default). The seed is printed first;
# KALVOR_MONKEY_SEED=N runs seed N again (the same events in the same
# order); by default each run takes a new one.
#
# Afterwards:
#   - the program still runs (nothing the monkey sends closes its main
#     window, so its ending at all is a fault) and its window is there;
#   - under the sanitizers (the asan preset), no report: they write to
#     files of the test's own (log_path), and any such file fails it;
#   - it still answers. A known state first: Escape, given to the program's
#     topmost other window, until the main window is its only one (a menu,
#     the language box's list, an error box, the settings dialog with
#     whatever the monkey typed into it); then the list is emptied
#     (Ctrl+A, Delete) and the focus moved off it (Tab). Start, pressed by
#     a click, then gives either exactly one line in the empty list, a
#     diameter ("2.81 mm"), or the error box for a setting the monkey left
#     refused, with the list still empty. On Linux the list and the box are
#     read through AT-SPI (tests/ui/atspi_list.py: the program runs with
#     Qt's accessibility on, on an AT-SPI bus of the test's session); under
#     Wine off screenshots: a new window of the program is the error box,
#     and the list's inside is blank or reads, by OCR, one diameter.
# On failure the monkey's rounds (the xdotool scripts, with the windows they
# went to), the program's output and a shot of the screen are kept in the
# folder given.
#
# With no window manager, a window stands where the program puts it, and
# gets the focus from the monkey (as a click would give it) or from the
# program. The student's pick of a language is kept: on Linux in the test's
# own home, under Wine in the prefix, where the test removes it.
#
# Usage: real_window_monkey_test.sh path/to/kalvor[.exe] [kept-folder]
# shellcheck disable=SC2086  # positions are left unquoted: each gives xdotool two arguments
set -euo pipefail
program=$1
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../desktop.sh"
seconds=${KALVOR_MONKEY_SECONDS:-60}
seed=${KALVOR_MONKEY_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "monkey seed: $seed (KALVOR_MONKEY_SEED=$seed runs it again), $seconds s"
start_xvfb
wine=''
[[ $program != *.exe ]] || wine=1

passed=''
# Registered after the Wine server's end, so that it runs before it, with
# the windows still there.
keep_failure() {
  [[ -n $passed || -z $keep ]] && return
  mkdir -p "$keep"
  cp "$work/monkey.log" "$work/kalvor.log" "$keep/" 2>/dev/null || true
  cp "$work"/sanitizer.* "$keep/" 2>/dev/null || true
  timeout 10 /usr/bin/import -window root "$keep/screen.png" 2>/dev/null || true
  say "the monkey's rounds and the program's output are in $keep (seed $seed)"
}

forget_language() { "$wine_run" reg delete 'HKCU\Software\Kalvor\Kalvor' /v language /f >/dev/null 2>&1 || true; }
if [[ -n $wine ]]; then
  on_exit stop_wine
  forget_language
  on_exit forget_language
  LC_ALL=C.UTF-8 "$wine_run" "$program" >"$work/kalvor.log" 2>&1 &
else
  start_session
  on_exit end_atspi_bus_at_exit
  # A sanitizer's report goes to a file of its own: sanitizer.PID.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$work/sanitizer"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$work/sanitizer"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 "$program" >"$work/kalvor.log" 2>&1 &
fi
pid=$!
kill_at_exit $pid
on_exit keep_failure

wid=$(wait_for_window 60 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
shot() { timeout 10 /usr/bin/import -window "$wid" "$work/$1.png"; }
# Until the window is painted and stands still (Wine maps it in steps).
probe_standing_window "$wid" start || fail "no upper mark in the window: $(cat "$work/kalvor.log")"
[[ -n $wine ]] || xdotool windowfocus --sync "$wid"

sanitizer_reports() { cat "$work"/sanitizer.* 2>/dev/null | head -n 60; }
gone() {  # WHAT
  local status=running
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
  fi
  fail "$1 (seed $seed; exit status $status): $(tail -n 20 "$work/kalvor.log")
$(sanitizer_reports)"
}

status=0
python3 "$here/monkey.py" --pid "$pid" --main "$wid" --form "$here/../../ui/windows/MainWindow.ui" \
  --seconds "$seconds" --seed "$seed" --log "$work/monkey.log" || status=$?
case $status in
  0) ;;
  3) gone "the program ended under the monkey" ;;
  4) fail "the program took no more input (seed $seed)" ;;
  *) fail "the monkey failed (status $status)" ;;
esac
if ! kill -0 "$pid" 2>/dev/null || ! xdotool getwindowname "$wid" >/dev/null 2>&1; then
  gone "the program is gone"
fi
[[ -z $(sanitizer_reports) ]] || fail "a sanitizer's report (seed $seed):
$(sanitizer_reports)"
ok "the program runs after the monkey; no sanitizer report"

# The known state: the main window the program's only one. The topmost other
# window gets the focus, as a window manager gives it (Wine also takes a
# click: one in its corner, where no window of the program has a control),
# and Escape. A left button pressed and let go over the main window's
# heading ends a drag that might still be on.
others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vxF "$wid" || true; }
close_others() {
  local top round
  for round in {1..40}; do
    top=$(others | tail -n1)
    [[ -z $top ]] && return 0
    timeout 10 xdotool windowfocus "$top" mousemove --window "$top" 2 2 mousedown 1 mouseup 1 sleep 0.2 \
      key Escape 2>/dev/null || true
    sleep 0.3
    (( round % 10 )) || xdotool mousemove --window "$wid" 20 10 mousedown 1 mouseup 1 2>/dev/null || true
  done
  [[ -z $(others) ]]
}
close_others || fail "Escape did not close the program's windows $(others) (seed $seed)"
read -ra list <<<"${probed[list]}"
# The list emptied, with the focus moved off it. The main window gets the
# focus, also under Wine: the monkey may have left X's focus on a window gone
# since, while Wine still takes the main window for the active one.
timeout 10 xdotool windowfocus --sync "$wid" || fail "the main window does not take the focus (seed $seed)"
xdotool mousemove --window "$wid" $((list[0] + list[2] / 2)) $((list[1] + list[3] / 2)) click 1 \
  sleep 0.2 key ctrl+a Delete Tab
sleep 0.5
diameter='^[0-9]+([.,][0-9]+)? ?mm$'

if [[ -z $wine ]]; then
  read_program() {
    local lines
    # Debian's Python, which has pyatspi (python3-pyatspi, with Orca).
    lines=$(/usr/bin/python3 "$here/atspi_list.py" "$pid") || fail "AT-SPI does not show the program's list (seed $seed)"
    alert=$(sed -n 's/^alert //p' <<<"$lines")
    text=$(sed -n 's/^list //p' <<<"$lines" | python3 -c 'import json, sys; print(json.load(sys.stdin), end="")')
  }
  read_program
  [[ -z $text && $alert == no ]] || fail "the list is not empty ('$text') or an error box is open before Start (seed $seed)"
  xdotool mousemove --window "$wid" ${probed[start]} click 1
  for _ in {1..50}; do
    sleep 0.2
    read_program
    [[ -n $text || $alert == yes ]] && break
  done
  # Time for a second line, which would be a fault.
  sleep 1
  read_program
  if [[ $alert == yes ]]; then
    [[ -z $text ]] || fail "Start gave the error box and the line '$text' (seed $seed)"
    ok "Start answers with the error box: the monkey left a setting refused"
  else
    [[ $text =~ $diameter ]] || fail "Start gave '$text' in the list, not one diameter (seed $seed)"
    ok "Start answers with one line: $text"
  fi
else
  # The list's inside, within its 2-pixel frame: blank is white alone.
  inside() { /usr/bin/convert "$work/$1.png" -crop "$((list[2] - 4))x$((list[3] - 4))+$((list[0] + 2))+$((list[1] + 2))" +repage "$work/$1-inside.png"; }
  dark() { /usr/bin/convert "$work/$1-inside.png" -colorspace Gray -threshold 60% -negate -format '%[fx:round(mean*w*h)]' info:; }
  shot before && inside before
  [[ $(dark before) == 0 ]] || fail "the list is not empty before Start (seed $seed)"
  xdotool mousemove --window "$wid" ${probed[start]} click 1
  answer=''
  for _ in {1..50}; do
    sleep 0.2
    if [[ -n $(others) ]]; then answer=box; break; fi
    shot after && inside after
    if [[ $(dark after) != 0 ]]; then answer=line; break; fi
  done
  sleep 1
  shot after && inside after
  # The box stands over the list: closed, it leaves the list to be seen.
  if [[ $answer == box ]]; then
    close_others || fail "Escape did not close the error box (seed $seed)"
    sleep 0.5
    shot after && inside after
  fi
  case $answer in
    box)
      [[ $(dark after) == 0 ]] || fail "Start gave the error box and a line (seed $seed)"
      ok "Start answers with the error box: the monkey left a setting refused" ;;
    line)
      [[ -z $(others) ]] || fail "Start gave a line and the error box (seed $seed)"
      text=$(/usr/bin/convert "$work/after-inside.png" -resize 400% -colorspace Gray -threshold 60% png:- |
             tesseract - - -l eng --psm 6 -c tessedit_char_whitelist=0123456789.,m 2>/dev/null | tr -d ' ' |
             sed '/^$/d')
      [[ $text =~ $diameter ]] || fail "Start gave a list that reads '$text', not one diameter (seed $seed)"
      ok "Start answers with one line: $text" ;;
    *) fail "Start gave neither a line nor the error box (seed $seed)" ;;
  esac
fi
passed=1
echo "1 passed, 0 failed"
