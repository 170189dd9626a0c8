#!/usr/bin/env bash
# The built program with a real screen reader: Orca, on an X server (Xvfb), a
# session bus and an AT-SPI bus of the test's own, driven by the keyboard as
# a student who cannot see the screen drives it. Orca speaks into nothing
# (the speech server it asks for cannot be started); its debug log keeps each
# phrase it would have spoken, one "SPEECH OUTPUT:" line each, which the test
# reads. Orca speaks English here (LC_ALL=C.UTF-8): "push button", "text".
#
# Checked, as Orca speaks them today:
#   - the window taking the focus: its title and the first focus, Nastavenia,
#     as a push button;
#   - Tab: the Start button;
#   - Space on Start: Orca echoes the key and speaks the list's new line,
#     which the program sends as a notification;
#   - Start/Stop pressed twice, 2 s apart: the reading, told once as a
#     notification when the stopwatch stops;
#   - Alt+N: the settings dialog by its title, and its OK button;
#   - Tab, Tab: the distance spin box, by its name, and its value, 40;
#   - a diameter the program refuses ("abc"): Start gives the error box,
#     spoken as an alert titled Chyba with the message naming the field.
# Qt reports the focus on the spin box's edit line, not on the spin box:
# Orca says the value, then the name and "text".
# The program is started as a student starts it, without
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the switch Orca sets on the AT-SPI bus
# turns its accessibility on.
#
# With no window manager, no window takes the focus by itself: the test gives
# it with xdotool where a desktop would (the window at start, the main window
# when the dialog goes).
#
# Usage: orca_test.sh path/to/kalvor [orca.log]
# On failure Orca's log is copied to the second argument.
set -euo pipefail
kalvor=$1
keep=${2:-}
tests=$(cd "$(dirname "$0")/.." && pwd)

source "$tests/desktop.sh"
command -v orca >/dev/null || fail "no orca (scripts/install-deps.sh test installs it)"
start_xvfb

log=$work/orca.log
passed=''
keep_log() {
  [[ -n $passed || -z $keep || ! -e $log ]] && return
  cp "$log" "$keep"
  say "Orca's log is in $keep"
}
on_exit keep_log

# A home and a session bus of the test's own: Orca writes its settings in
# the home, starts the AT-SPI bus on the bus by D-Bus activation, as on a
# desktop, and sets its ScreenReaderEnabled, which turns the program's
# accessibility on.
start_session

# Orca writes its log through a buffer that only a terminal flushes line by
# line: script(1) gives it one. SPEECHD_CMD names a speech server that cannot
# start, so Orca speaks into its log alone. Orca refuses to start while its
# user runs another Orca anywhere (it asks pgrep), and --replace would kill
# that one: this Orca lives on its own display and buses, so its pgrep finds
# none.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH=$work/bin:$PATH SPEECHD_CMD=/bin/false LC_ALL=C.UTF-8 \
  script -qfec "echo \$\$ >'$work/orca.pid'; exec orca --debug-file /dev/stdout" /dev/null \
  </dev/null >"$log" 2>"$work/orca.err" &
kill_at_exit $!
stop_orca() {
  local pid _
  pid=$(cat "$work/orca.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in {1..30}; do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}
on_exit stop_orca

# What Orca has spoken, one phrase a line.
spoken() {
  grep -a "SPEECH OUTPUT: '" "$log" | sed -E "s/^.*SPEECH OUTPUT: '//; s/'( voice=[a-z]+)? ?\{.*$//; s/\r$//"
}
said_before=0
# Does ACTION: xdotool ACTION..., after which the checks below read what Orca
# speaks.
act() {
  said_before=$(spoken | wc -l)
  xdotool "$@"
}
since_act() { spoken | tail -n +$((said_before + 1)); }
# Waits up to 10 s for Orca to speak, since the last action, a phrase that is
# TEXT (said) or that matches the regular expression RE (said_like).
said() {
  local _
  for _ in {1..100}; do grep -qxF -- "$1" <<<"$(since_act)" && return; sleep 0.1; done
  fail "Orca did not say '$1' after $what; it said:
$(since_act | sed 's/^/  /')"
}
said_like() {
  local _
  for _ in {1..100}; do grep -qxE -- "$1" <<<"$(since_act)" && return; sleep 0.1; done
  fail "Orca said nothing like '$1' after $what; it said:
$(since_act | sed 's/^/  /')"
}

what="its start"
said "Screen reader on."
# The AT-SPI bus's launcher goes at the end too.
end_atspi_bus_at_exit

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$kalvor" >"$work/kalvor.log" 2>&1 &
kill_at_exit $!
wid=$(wait_for_window 20 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"

what="the window took the focus"
act windowfocus --sync "$wid"
said "Kalvor frame."
said "Nastavenia push button."
ok "the window: $(since_act | paste -sd'|')"

what="Tab"
act key Tab
said "Start push button."
ok "Tab: $(since_act | paste -sd'|')"

what="Space on Start"
act key space
said "space "
# The line appended to the list, told as a notification while the focus
# stays on Start.
said_like "notification [0-9]+\.[0-9]+ mm\.?"
ok "Space on Start: $(since_act | paste -sd'|')"

# The stopwatch: Tab past the list to Start/Stop, two presses 2 s apart; the
# reading is told when the second one stops it.
what="Tab, Tab"
act key Tab Tab
said "Start/Stop push button."
what="Space on Start/Stop, twice"
act key space
# The interval the stopwatch measures: this sleep is what it times.
sleep 2
xdotool key space
said_like "notification Stopky: [0-9]+\.[0-9]{2} sekundy\.?"
reading=$(since_act | grep -oE "Stopky: [0-9]+\.[0-9]{2}" | grep -oE "[0-9]+\.[0-9]{2}")
[[ $(since_act | grep -c "notification Stopky") == 1 ]] || fail "the reading was told more than once: $(since_act | paste -sd'|')"
awk -v t="$reading" 'BEGIN { exit !(t >= 1.5 && t <= 3.5) }' || fail "the told reading $reading is not about 2 s"
ok "the stopwatch: $(since_act | paste -sd'|')"
what="Shift+Tab, Shift+Tab"
act key shift+Tab shift+Tab
said "Start push button."

what="Alt+N"
act key alt+n
said_like "Zadaj pociatocne hodnoty dialog.*"
said "OK push button."
ok "Alt+N: $(since_act | paste -sd'|')"

what="Tab to the diameter"
act key Tab
said "Priemer [mm] text."
what="Tab to the distance"
act key Tab
said "Dráha [cm] text."
said "40"
ok "the distance spin box: $(since_act | paste -sd'|')"

# A diameter that is no number: back to the diameter field, whose text Tab
# selects, "abc" over it, back to OK and Space. Enter in the field would not
# press OK.
what="Shift+Tab to the diameter"
act key shift+Tab
said "Priemer [mm] text."
xdotool type abc
what="Shift+Tab to OK"
act key shift+Tab
said "OK push button."
what="Space on OK"
act key space
said "space "
for _ in {1..50}; do
  [[ -z $(xdotool search --onlyvisible --name '^Zadaj pociatocne hodnoty$' 2>/dev/null) ]] && break
  sleep 0.1
done
what="the main window took the focus back"
act windowfocus --sync "$wid"
said "Start push button."
what="Space on Start with the diameter 'abc'"
act key space
said "alert Chyba."
said_like 'Pole „Priemer \[mm\]“ .*'
said "OK push button."
ok "the refusal: $(since_act | paste -sd'|')"

passed=1
echo "1 passed, 0 failed"
