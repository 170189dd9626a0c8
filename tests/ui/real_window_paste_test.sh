#!/usr/bin/env bash
# Pastes nothing into the list of diameters of the real program, under Xvfb
# (kalvor) or under Wine (kalvor.exe), as on a lab PC just after a student
# logs in: the X server is new, so its clipboard and its selection have no
# owner (checked with xclip). Each case starts the program anew, in English
# (its context menu's Paste is "&Paste"), presses Start for a line, clicks
# into the list and pastes one way:
#   - Ctrl+V, Shift+Insert, the middle click (X's selection);
#   - the list's context menu: Paste is disabled, so its mnemonic P and a
#     click on its row (found by OCR in the menu) do nothing; Escape closes
#     the menu;
#   - the same with a clipboard that holds only an image (xclip offering
#     image/png).
# Afterwards the program still runs, its list is as it was (the list's part
# of the window, shot with the focus moved away by Tab, is the same), and it
# still answers: Start adds a line (the list's part changes). Every case runs;
# the failures are told at the end.
# Usage: real_window_paste_test.sh path/to/kalvor[.exe]
# shellcheck disable=SC2086  # positions are left unquoted: each gives xdotool two arguments
set -euo pipefail
program=$1

source "$(dirname "$0")/../desktop.sh"
command -v xclip >/dev/null || fail "no xclip (scripts/install-deps.sh test installs it)"
start_xvfb
wine=''
if [[ $program == *.exe ]]; then
  wine=1
  on_exit stop_wine
fi

owned() { xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1; }
for selection in clipboard primary; do
  ! owned $selection || fail "the new X server's $selection has an owner"
done

# An import of a window that has gone can hang with the server grabbed: each
# shot has a time limit.
shot() { timeout 10 /usr/bin/import -window "$wid" "$work/$1.png"; }
# The list's part of the last shot NAME as $work/NAME-list.png.
list_part() { /usr/bin/convert "$work/$1.png" -crop "${list[2]}x${list[3]}+${list[0]}+${list[1]}" +repage "$work/$1-list.png"; }
differing() { /usr/bin/compare -metric AE "$work/$1-list.png" "$work/$2-list.png" null: 2>&1 || true; }
running() { kill -0 "$pid" 2>/dev/null && xdotool getwindowname "$wid" >/dev/null 2>&1; }
# The program's windows besides the main one (menus, boxes), by the process
# that shows them (Wine names the Unix process of kalvor.exe, which is
# wine-run's: it ends in an exec).
others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vxF "$wid" || true; }

# Starts the program; leaves $pid, $wid, and the places of the list and of
# Start in the window ($list: x y w h, $start: x y).
launch() {
  if [[ -n $wine ]]; then
    LC_ALL=C.UTF-8 "$wine_run" "$program" --language en >"$work/kalvor.log" 2>&1 &
  else
    QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" --language en >"$work/kalvor.log" 2>&1 &
  fi
  pid=$!
  wid=$(wait_for_window 60 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
  # With no window manager the window takes the focus from the test.
  [[ -n $wine ]] || xdotool windowfocus --sync "$wid"
  # The client area, once the window stands still (Wine maps and places
  # its window in steps).
  probe_standing_window "$wid" start || fail "no upper mark in the window: $(cat "$work/kalvor.log")"
  read -ra list <<<"${probed[list]}"
  start=${probed[start]}
}
quit() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -z $wine ]] || stop_wine
}

# The list's part shot as NAME, with the focus moved off the list (no text
# cursor in it), once it has stood still for two shots.
list_shot() {  # NAME
  local _
  rm -f "$work/$1-prev-list.png"
  xdotool key Tab
  for _ in {1..20}; do
    sleep 0.3
    shot "$1" && list_part "$1"
    [[ -e $work/$1-prev-list.png && $(differing "$1" "$1-prev") == 0 ]] && return
    cp "$work/$1-list.png" "$work/$1-prev-list.png"
  done
}

# The row of Paste in the context menu, as "x y" in the menu window, by OCR
# (its grey, disabled caption made black with the rest);
# nothing when it cannot be read.
paste_row() {  # MENU-WINDOW
  timeout 10 /usr/bin/import -window "$1" "$work/menu.png" || return 0
  /usr/bin/convert "$work/menu.png" -resize 400% -colorspace Gray -threshold 90% "$work/menu-big.png"
  tesseract "$work/menu-big.png" - -l eng --psm 6 tsv 2>/dev/null |
    awk -F'\t' '$12 ~ /^Paste/ { printf "%d %d\n", ($7 + $9 / 2) / 4, ($8 + $10 / 2) / 4; exit }'
}

context_menu_paste() {
  local menu='' row _
  xdotool mousemove --window "$wid" $click_at click 3
  for _ in {1..40}; do menu=$(others | tail -n1); [[ -n $menu ]] && break; sleep 0.1; done
  [[ -n $menu ]] || { problems+=("$case: no context menu came"); return; }
  sleep 0.5
  row=$(paste_row "$menu")
  xdotool key p
  sleep 0.5
  [[ -n $(others) ]] || problems+=("$case: P closed the menu: Paste was not disabled")
  if [[ -n $row ]]; then
    xdotool mousemove --window "$menu" $row click 1
    sleep 0.5
    [[ -n $(others) ]] || problems+=("$case: a click on Paste closed the menu: it was not disabled")
  else
    problems+=("$case: Paste could not be read in the context menu")
  fi
  xdotool key Escape
  for _ in {1..20}; do [[ -z $(others) ]] && return; sleep 0.1; done
  problems+=("$case: Escape did not close the context menu")
}

# The clipboard holding only an image (image/png), or a text in the clipboard
# and in the selection, from xclip, which serves them until it is ended.
fill_clipboard() {  # image|text
  local _ selection
  if [[ $1 == image ]]; then
    /usr/bin/convert -size 8x8 xc:red "$work/red.png"
    xclip -quiet -selection clipboard -t image/png -i "$work/red.png" >/dev/null 2>&1 &
    owners+=($!)
  else
    for selection in clipboard primary; do
      echo -n " 42" | xclip -quiet -selection $selection >/dev/null 2>&1 &
      owners+=($!)
    done
  fi
  for _ in {1..50}; do
    [[ $(xclip -o -selection clipboard -t TARGETS 2>/dev/null) == *"$2"* ]] && return
    sleep 0.1
  done
  fail "xclip did not offer $2"
}
owners=()
empty_clipboard() {
  local owner
  for owner in "${owners[@]}"; do
    kill "$owner" 2>/dev/null || true
    wait "$owner" 2>/dev/null || true
  done
  owners=()
}
on_exit empty_clipboard

# WAY|CLIPBOARD|ACTION; with a text the paste must change the list, which
# shows that the ways reach it (Windows pastes nothing by the middle click).
cases=("Ctrl+V|empty|key ctrl+v" "Shift+Insert|empty|key shift+Insert" "middle click|empty|click 2"
       "context menu's Paste|empty|menu" "Ctrl+V|an image only|key ctrl+v"
       "Shift+Insert|an image only|key shift+Insert" "context menu's Paste|an image only|menu"
       "Ctrl+V|a text|key ctrl+v")
[[ -n $wine ]] || cases+=("middle click|a text|click 2")
problems=() passed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r way content action <<<"$entry"
  case="$way, clipboard $content"
  problems_before=${#problems[@]}
  launch
  # A line to keep; the click into the list lands on its last line.
  xdotool mousemove --window "$wid" $start click 1
  click_at="$((list[0] + list[2] / 2)) $((list[1] + list[3] - 8))"
  xdotool mousemove --window "$wid" $click_at click 1
  list_shot before
  case $content in
    empty)
      for selection in clipboard primary; do
        ! owned $selection || fail "$case: the $selection has an owner before the paste"
      done ;;
    "an image only") fill_clipboard image image/png ;;
    "a text") fill_clipboard text UTF8_STRING ;;
  esac
  # Past the double-click time since the click before, at the same place: a
  # double click would select a word.
  sleep 0.6
  xdotool mousemove --window "$wid" $click_at click 1
  if [[ $action == menu ]]; then
    context_menu_paste
  else
    # shellcheck disable=SC2086  # the xdotool command and its argument
    xdotool $action
  fi
  sleep 1
  empty_clipboard
  if ! running; then
    status=running
    kill -0 "$pid" 2>/dev/null || { wait "$pid" && status=0 || status=$?; }
    problems+=("$case: the program is gone (exit status $status): $(tail -n 5 "$work/kalvor.log")")
    quit
    continue
  fi
  list_shot after
  if [[ $content == "a text" ]]; then
    [[ $(differing after before) != 0 ]] || problems+=("$case: the paste of a text left the list as it was")
  else
    [[ $(differing after before) == 0 ]] || problems+=("$case: the paste changed the list")
  fi
  # Start still answers with a line.
  xdotool mousemove --window "$wid" $start click 1
  list_shot answer
  [[ $(differing answer after) != 0 ]] ||
    problems+=("$case: Start added no line after the paste (the program $(running && echo runs || echo is gone))")
  if (( ${#problems[@]} == problems_before )); then
    echo "ok: $case: the program runs, the list is $([[ $content == "a text" ]] && echo "pasted into" || echo "as it was"), Start adds a line"
    passed=$((passed + 1))
  fi
  quit
done
for problem in "${problems[@]}"; do say "FAIL: $problem"; done
echo "$passed passed, $(( ${#cases[@]} - passed )) failed"
(( passed == ${#cases[@]} ))
