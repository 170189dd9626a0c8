#!/usr/bin/env bash
# The real program under Xvfb in each of its languages, read off its window
# by OCR: the heading and the settings button's caption. The language comes
# from the system's locale (LC_ALL, LANG), from the command line's
# --language, and from the student's pick in the language box, which the
# next start keeps. Each start has settings of its own (XDG_CONFIG_HOME).
# Usage: real_window_language_test.sh path/to/kalvor
set -euo pipefail
kalvor=$1

source "$(dirname "$0")/../desktop.sh"
probe=$(dirname "$0")/../window_probe.sh
start_xvfb

# Runs the program with the environment and arguments given, until its
# window shows; leaves its window id in $wid and its process in $pid.
start() {  # CONFIG VAR=VALUE... -- ARGUMENT...
  local config=$1; shift
  local environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/$config" \
    "${environment[@]}" "$kalvor" "$@" >"$work/kalvor.log" 2>&1 &
  pid=$!
  kill_at_exit $pid
  wid=$(wait_for_window 20 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
  sleep 0.5
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; }

# OCR of a part of the window, spaces and apostrophes aside (the heading's
# monospaced capitals read as small letters at times: case aside too).
read_part() {  # RECT OCR-LANGUAGE
  /usr/bin/import -window "$wid" "$work/shot.png"
  "$probe" --read "$1" --language "$2" "$work/shot.png" | sed -e "s/’//g; s/[ ']//g" | tr -d '\n'
}

expect() {  # WHAT HEADING SETTINGS OCR-LANGUAGE
  local heading settings
  heading=$(read_part 40,0,210,31 "$4")
  settings=$(read_part 12,360,75,25 "$4")
  local wanted=${2//’/}
  [[ ${heading,,} == "${wanted,,}" ]] || fail "$1: the heading reads \"$heading\", not \"$2\""
  [[ $settings == "$3" ]] || fail "$1: the settings button reads \"$settings\", not \"$3\""
  echo "ok: $1: \"$2\", \"$3\""
}

start hu LC_ALL=hu_HU.UTF-8 --
expect "LC_ALL=hu_HU.UTF-8" "Viszkozitás" "Beállítások" hun
stop
start uk LANG=uk_UA.UTF-8 --
expect "LANG=uk_UA.UTF-8" "В’язкість" "Параметри" ukr
stop
start sk LC_ALL=de_DE.UTF-8 --
expect "LC_ALL=de_DE.UTF-8, none of the five" "Viskozita" "Nastavenia" slk
stop
start cs LC_ALL=C.UTF-8 -- --language cs
expect "--language cs" "Viskozita" "Nastavení" ces
stop
start en LC_ALL=hu_HU.UTF-8 -- --language=en
expect "--language=en over LC_ALL=hu_HU.UTF-8" "Viscosity" "Settings" eng
stop

# The student picks Magyar in the language box by the keyboard; the window
# is Hungarian at once, and so is the next start.
start pick LC_ALL=C.UTF-8 --
expect "C.UTF-8" "Viskozita" "Nastavenia" slk
xdotool mousemove --window "$wid" 60 516 click 1
sleep 0.5
xdotool key Down Return
sleep 0.5
expect "picked Magyar" "Viszkozitás" "Beállítások" hun
stop
grep -qx "language=hu" "$work/pick/Kalvor/Kalvor.conf" ||
  fail "the pick is not kept: $(cat "$work/pick/Kalvor/Kalvor.conf" 2>&1)"
start pick LC_ALL=C.UTF-8 --
expect "the next start" "Viszkozitás" "Beállítások" hun
stop
echo "7 passed, 0 failed"
