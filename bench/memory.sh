#!/usr/bin/env bash
# Memory over a long use: whether it levels off. Prints figures; passes or
# fails nothing.
#   bench/memory.sh [runs]          the desktop program under Xvfb (default 100 runs)
#   bench/memory.sh --web [runs]    the page in headless Chromium (bench/web_memory.mjs)
# The desktop: kalvor (built in Release, as bench/run.sh builds it) is used
# as a student uses it, driven by xdotool: each run Start, the stopwatch
# pressed twice; every tenth the settings dialog opened, a diameter typed
# and OK; every twenty-fifth the language switched (Magyar, then back to
# Slovenčina). Beside it, on the same X server over the same time, the
# window with one label (bench/bare_window.cpp --label), left alone: a
# program that does nothing, whose memory is the floor's line. Both are
# sampled every few runs, VmRSS and RssAnon (its anonymous part: the heap
# and the stacks, where a leak grows) from /proc/PID/status. Prints the samples and
# the growth from the end of the first ten runs to the end, in KiB and KiB
# per run. The list grows by one line a run (its text and its undo step):
# that much growth is the program's use, not a leak.
# The page: the same runs in Kalvor's page, built as bench/web.sh builds it,
# and the label page beside it in a browser of its own, sampled alike: the
# JavaScript heap after a garbage collection, the WebAssembly memory and the
# top of the program's heap in it, the renderer's resident memory and the
# JavaScript values the program holds (bench/web_memory.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --web ]]; then
  shift
  runs=${1:-100}
  scripts/install-deps.sh bench
  source bench/build.sh
  bench_configure_web
  cmake --build "$build" --target kalvor kalvor_page kalvor_language_files kalvor_service_worker bare_window
  exec node bench/web_memory.mjs "$runs" "$build/page/kalvor.html?lang=sk" "$build/bench/page/label.html"
fi

runs=${1:-100}
every=5      # runs between samples
settle=10    # the runs after which memory should stand still
# (every action has come once by run 50: the language is switched at 25 and
# back at 50)
scripts/install-deps.sh test
source tests/desktop.sh
make_work

source bench/build.sh
bench_build_desktop kalvor bare_window
kalvor=$build/ui/kalvor
bare=$build/bench/bare_window

start_xvfb
# Settings of the benchmark's own: the language picked is kept there.
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_CONFIG_HOME=$work/config

# The label window first, moved clear of the main window's place; then
# kalvor, above it.
"$bare" --label >"$work/bare.log" 2>&1 &
bare_pid=$!
kill_at_exit $bare_pid
bare_wid=$(wait_for_window 20 Bare) || fail "no window 'Bare' appeared: $(cat "$work/bare.log")"
xdotool windowmove "$bare_wid" 900 400
"$kalvor" >"$work/kalvor.log" 2>&1 &
pid=$!
kill_at_exit $pid
wid=$(wait_for_window 20 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
sleep 1

# The main window's controls (ui/windows/MainWindow.ui), and the settings
# dialog's (ui/windows/SettingsDialog.ui); with no window manager a window
# has no frame, so its client area is all of it.
press() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
start=(49 52) stopwatch=(48 92) settings=(49 372) language=(60 516)
diameter=(204 26) ok=(213 212)

# The visible window of kalvor's that is not the main window: the dialog.
dialog_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ $id == "$wid" ]] || { echo "$id"; return 0; }
  done
  return 1
}
wait_dialog() {  # shown|gone
  local _ id
  for _ in {1..50}; do
    id=$(dialog_window) || id=''
    if [[ $1 == shown && -n $id ]]; then echo "$id"; return 0; fi
    if [[ $1 == gone && -z $id ]]; then return 0; fi
    sleep 0.1
  done
  fail "the settings dialog is not $1"
}

one_run() {  # RUN
  press "$wid" "${start[@]}"
  sleep 1.5
  press "$wid" "${stopwatch[@]}"
  sleep 1.5
  press "$wid" "${stopwatch[@]}"
  sleep 0.5
  if (( $1 % 10 == 5 )); then
    press "$wid" "${settings[@]}"
    local dialog
    dialog=$(wait_dialog shown)
    sleep 0.3
    press "$dialog" "${diameter[@]}"
    # 3.5 and 3.6 mm by turns: the nominal diameter, and a tenth more.
    xdotool key ctrl+a type "3.$(( 5 + $1 / 10 % 2 ))"
    press "$dialog" "${ok[@]}"
    wait_dialog gone
  fi
  if (( $1 % 25 == 0 )); then
    press "$wid" "${language[@]}"
    sleep 0.5
    # Magyar is below Slovenčina in the box.
    if (( $1 / 25 % 2 )); then xdotool key Down Return; else xdotool key Up Return; fi
    sleep 0.5
  fi
}

field_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
began=$SECONDS
sample() {  # RUNS
  echo "$(( SECONDS - began )) $1 $(field_kb "$pid" VmRSS) $(field_kb "$pid" RssAnon)" \
       "$(field_kb "$bare_pid" VmRSS) $(field_kb "$bare_pid" RssAnon)" >>"$work/samples"
}
: >"$work/samples"
sample 0
for (( i = 1; i <= runs; i++ )); do
  one_run "$i"
  (( i % every == 0 || i == runs )) && sample "$i"
  kill -0 "$pid" 2>/dev/null || fail "kalvor ended at run $i: $(cat "$work/kalvor.log")"
done

# What the list shows at the end (OCR), to show that the runs were listed.
/usr/bin/import -window "$wid" "$work/end.png"
listed=$(tests/window_probe.sh --read 12,136,97,97 --psm 6 "$work/end.png" | tr -s '\n' ' ')

echo "Memory over $runs runs of kalvor under Xvfb, and of the window with one label beside it (KiB)"
echo "  (each run: Start, the stopwatch twice; every 10th the settings dialog, a diameter typed;"
echo "   every 25th the language switched; the list's last lines at the end: $listed)"
echo "  resident: VmRSS; anonymous: RssAnon, its part that no file backs (the heap, the stacks)"
printf '  %6s %5s %10s %10s %10s %10s\n' "s" "runs" "kalvor" "anonymous" "label" "anonymous"
awk '{ printf "  %6d %5d %10d %10d %10d %10d\n", $1, $2, $3, $4, $5, $6 }' "$work/samples"
# From the first sample at or after run FROM (the first sample, for fewer
# runs) to the last.
growth() {  # FROM
  awk -v from="$(( $1 < runs ? $1 : runs ))" '
    !found && $2 >= from { found = 1; r = $2; k = $3; ka = $4; l = $5; la = $6 }
    { er = $2; ek = $3; eka = $4; el = $5; ela = $6 }
    END {
      n = (er > r) ? er - r : 1
      printf "Growth from run %d to run %d: kalvor %+d KiB (%+.1f KiB a run), anonymous %+d KiB (%+.1f a run); " \
             "the window with one label %+d KiB, anonymous %+d KiB\n", r, er, ek - k, (ek - k) / n,
             eka - ka, (eka - ka) / n, el - l, ela - la
    }' "$work/samples"
}
growth "$settle"
# Once every action has come at least once: the other language shown and
# Slovak again.
if (( runs > 50 )); then growth 50; fi
