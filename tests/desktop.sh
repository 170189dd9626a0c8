# shellcheck shell=bash
# The test desktop: an X server of a test's own, Wine, and the probe that reads
# the main window off a screenshot. Sourced by the tests that drive the real
# program (tests/ui/real_window*_test.sh), the package checks and the Wine
# runner. It sources scripts/common.sh itself.
#
# Defines:
#   start_xvfb               starts Xvfb on a free display, exports DISPLAY and
#                            a private XDG_RUNTIME_DIR; keeps the server's
#                            process in $xvfb_pid. When the server ends before
#                            the script, the script fails with "the X server
#                            :N ended (exit status S)" and the end of its log
#   start_session            a home of the test's own (HOME and the XDG folders,
#                            so that no setting reaches the user's desktop)
#                            and a session bus of its own, exported, on which
#                            D-Bus activation starts the AT-SPI bus as on a
#                            desktop
#   end_atspi_bus_at_exit    ends, at exit, the AT-SPI bus's launcher that
#                            D-Bus started on that bus
#   screen_reader true|false sets the AT-SPI bus's ScreenReaderEnabled on that
#                            bus, as Orca does when it starts or stops
#   start_pulseaudio RATE    starts a PulseAudio server of the test's own with
#                            one sink "kalvor" at RATE Hz, which plays into
#                            nothing (its monitor gives what was played), and
#                            exports PULSE_SERVER, its socket
#   wait_for_window SECONDS TITLE
#                            waits for a visible window titled TITLE (a regular
#                            expression), prints its id; fails when none
#                            came in time
#   wine64, wineserver       the Wine binaries
#   wine_run                 tests/wine-run.sh, which runs a Windows program
#   wine_prefix              prints the Wine prefix Kalvor uses
#                            ($KALVOR_WINEPREFIX, or one in Kalvor's cache)
#   stop_wine                ends the Wine server of that prefix and its programs
#   probe_window ARG...      runs tests/window_probe.sh ARG... and keeps what it
#                            reads by name in the array probed (probed[client],
#                            probed[marks], probed[ball]...); fails as it does
#   probed_mark Y            whether the probe saw a mark at row Y
#   probe_standing_window WID NAME
#                            shoots the window WID as $work/NAME.png until
#                            the probe finds its client area at the same
#                            place in two shots (a window still being mapped
#                            or placed, as Wine does in steps, shows a part of
#                            itself), for at most 20 s; what it read stays in
#                            probed; fails when the window never stood still

[[ -z ${_kalvor_desktop_sourced:-} ]] || return 0
_kalvor_desktop_sourced=1
tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The rows at which the main window must draw the marks, at the dialog's
# default distance, 40 cm: what the shell tests expect, written here and not
# read from the program (the C++ tests' are in tests/TubeRows.h, the page
# tests' in tests/web/checks.mjs).
upper_mark_row=110 lower_mark_row=350
source "$tests_dir/../scripts/common.sh"

# Xvfb picks a free display and writes its number once it is ready. It
# never resets (-noreset): by default an X server resets when its last client
# leaves and drops every client still connecting then, and a program that
# starts as xdotool, the only client while waiting for its window, leaves
# gets "could not connect to display". A watcher keeps the server's exit
# status and tells the script (SIGUSR1), which fails at its next command;
# the script's own end, which stops the server, stops listening first.
start_xvfb() {
  make_work
  _xvfb_display=
  trap _xvfb_ended USR1
  on_exit "trap '' USR1"
  (
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    echo $! >"$work/xvfb.pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$work/xvfb.status"
    kill -USR1 $$
  ) 2>/dev/null &
  local _
  for _ in $(seq 100); do [[ -s "$work/xvfb.pid" && -s "$work/display" ]] && break; sleep 0.1; done
  [[ ! -s "$work/xvfb.pid" ]] || { xvfb_pid=$(cat "$work/xvfb.pid"); kill_at_exit "$xvfb_pid"; }
  [[ -s "$work/display" ]] || fail "Xvfb did not start in 10 s: $(cat "$work/xvfb.log")"
  mkdir -m 700 "$work/runtime"
  _xvfb_display=":$(head -n1 "$work/display")"
  export DISPLAY=$_xvfb_display XDG_RUNTIME_DIR="$work/runtime"
}
_xvfb_ended() {
  trap '' USR1
  local status log
  status=$(cat "$work/xvfb.status")
  (( status <= 128 )) || status+=", by the signal $(kill -l "$status")"
  log=$(tail -n 20 "$work/xvfb.log")
  [[ -n $_xvfb_display ]] || fail "Xvfb did not start (exit status $status): ${log:-its log is empty}"
  [[ -n $log ]] || fail "the X server $_xvfb_display ended (exit status $status); its log is empty"
  fail "the X server $_xvfb_display ended (exit status $status); the end of its log:
$log"
}

start_session() {
  mkdir -m 700 "$work/home"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
         XDG_CACHE_HOME=$work/home/.cache
  dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="unix:path=$work/bus" \
    --nofork --nopidfile --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
  kill_at_exit $!
  local _
  for _ in $(seq 100); do [[ -s "$work/bus-address" ]] && break; sleep 0.1; done
  [[ -s "$work/bus-address" ]] || fail "dbus-daemon did not start: $(cat "$work/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

end_atspi_bus_at_exit() {
  local launcher
  launcher=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
               org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus |
             awk '/uint32/ { print $2 }')
  [[ -z $launcher ]] || kill_at_exit "$launcher"
}

screen_reader() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    "variant:boolean:$1" >/dev/null || fail "cannot set ScreenReaderEnabled on the AT-SPI bus"
}

# The server's files go to the test's folders, and programs reach it by its
# socket alone. The sink does not rewind what it has played to mix in a
# stream that starts: its monitor would give a sound with its start cut off.
start_pulseaudio() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-target=stderr -L "module-native-protocol-unix socket=$work/pulse auth-anonymous=1" \
    -L "module-null-sink sink_name=kalvor rate=$1 norewinds=1" >"$work/pulseaudio.log" 2>&1 &
  kill_at_exit $!
  export PULSE_SERVER=unix:$work/pulse
  local _
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$work/pulseaudio.log")"
}

wait_for_window() {
  local deadline=$((SECONDS + $1)) id
  while (( SECONDS < deadline )); do
    # No window comes on an X server that has ended.
    [[ ! -e ${work:-}/xvfb.status ]] || return 1
    # A window that goes while xdotool walks the tree (Wine's own, as it
    # starts) ends the search with an X error, BadWindow: search again.
    id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1) || true
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  # None in time: nothing printed, and a failure, which each caller reports.
  return 1
}

# shellcheck disable=SC2034  # for the scripts that source this file
wine64=/usr/lib/wine/wine64 wine_run=$tests_dir/wine-run.sh
wineserver=/usr/lib/wine/wineserver
wine_prefix() { echo "${KALVOR_WINEPREFIX:-$kalvor_cache/wine}"; }
stop_wine() { WINEPREFIX=$(wine_prefix) "$wineserver" -k 2>/dev/null || true; }

declare -A probed
probe_window() {
  local lines name value
  probed=()
  lines=$("$tests_dir/window_probe.sh" "$@") || return 1
  while read -r name value; do probed[$name]=$value; done <<<"$lines"
}
probed_mark() { [[ " ${probed[marks]} " == *" $1 "* ]]; }
probe_standing_window() {
  local last='' _
  for _ in {1..40}; do
    if timeout 10 /usr/bin/import -window "$1" "$work/$2.png" && probe_window "$work/$2.png" &&
       [[ ${probed[client]:-} =~ ^[0-9]+\ [0-9]+$ ]]; then
      [[ ${probed[client]} == "$last" ]] && return 0
      last=${probed[client]}
    fi
    probed=()
    sleep 0.5
  done
  return 1
}

# The window WID shot as $work/NAME.png again and again until the probe reads
# the ball's top below ROW in the client area at CLIENT ("x,y"), for at most
# 20 s; the last shot stays.
shoot_until_ball_below() {  # WID NAME CLIENT ROW
  for _ in {1..40}; do
    /usr/bin/import -window "$1" "$work/$2.png"
    probe_window --client "$3" "$work/$2.png" || fail "the probe could not read the shot $2"
    (( ${probed[ball]:-0} > $4 )) && return
    sleep 0.5
  done
}
