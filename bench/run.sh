#!/usr/bin/env bash
# Start-up and running-cost benchmark of Kalvor under Xvfb. Prints figures;
# passes or fails nothing.
#   bench/run.sh [runs]     (default 9 start-ups of each program, 3 runs)
# - start-up: launch until the window is mapped, kalvor against a bare Qt
#   window built in the same tree and the same window showing one label (what
#   any window with text pays for its fonts), launched alternately; median and
#   range of each, and the median of the per-launch ratios;
# - peak memory (VmHWM) of the same launches;
# - where kalvor's start-up goes: its phases from main to the first paint
#   (bench/startup_phases), median of as many launches;
# - the instructions from launch to the first paint (valgrind's callgrind,
#   which the machine's speed and load do not change), by the same phases,
#   of kalvor (startup_phases) and of the window with one label
#   (--first-paint);
# - CPU time of kalvor over a whole default run (30 s after Start) and over
#   30 s idle afterwards, with the context switches (wake-ups) while idle;
# - kalvor for a screen-reader user: on a session bus of the benchmark's own
#   whose AT-SPI bus says a screen reader runs (Qt then serves the screen
#   reader, and kalvor loads its sound output), with a PulseAudio server of
#   its own, against the same bus saying none: start-up, peak memory and the
#   shared libraries mapped, launched alternately.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
cpu_runs=3
scripts/install-deps.sh test
source tests/desktop.sh
make_work

source bench/build.sh
bench_build_desktop kalvor bare_window launch_probe startup_phases
kalvor=$build/ui/kalvor
phases=$build/bench/startup_phases
bare=$build/bench/bare_window
probe=$build/bench/launch_probe

start_xvfb
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# "median (min–max)" of a column of numbers, with the given printf format.
spread() {
  sort -g | awk -v f="$1" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf f " (" f "–" f ")", m, v[1], v[NR] }'
}
# CPU time of all the process's threads, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }

# One start-up: prints "<ms> <peak kB>".
start_once() {
  local ms pid kb
  read -r ms pid < <("$probe" "$@")
  sleep 1.5
  kb=$(peak_kb "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$ms $kb"
}

: >"$work/startup"
for i in $(seq "$runs"); do
  # Alternate the order so that neither always starts on a warm cache.
  if (( i % 2 )); then
    k=$(start_once "$kalvor"); b=$(start_once "$bare"); l=$(start_once "$bare" --label)
  else
    l=$(start_once "$bare" --label); b=$(start_once "$bare"); k=$(start_once "$kalvor")
  fi
  echo "$k $b $l" >>"$work/startup"
done
column() { awk -v c="$1" '{ print $c }' "$work/startup"; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/startup"; }

# The phases of kalvor's own start-up, alternating with nothing else.
: >"$work/phases"
for i in $(seq "$runs"); do "$phases" >>"$work/phases" 2>/dev/null; sleep 0.5; done

# Instructions from launch to the first paint, counted once: the same for
# the same program and environment, whatever else the machine does. Each
# phase the program marks (bench/CallgrindPhase.h) is dumped apart, the
# first from launch; what follows the first paint (the program's end) is
# left out. Prints "<phase> <instructions>" lines. Only the program's own
# dumps count: a child it forks (the X connection's helpers) writes its own,
# under its own process number.
instructions() {  # NAME COMMAND...
  local out=$work/callgrind-$1
  shift
  mkdir -p "$out"
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out.%p" "$@" >/dev/null 2>&1
  local program
  program=$(ls "$out" | sed -n 's/^callgrind\.out\.\([0-9]*\)\..*/\1/p' | sort -n | head -n 1)
  local n
  for (( n = 1; ; n++ )); do
    [[ -f $out/callgrind.out.$program.$n ]] || break
    awk '/^desc: Trigger: Client Request: / { phase = $5 } /^totals: / { total = $2 }
         END { if (phase != "") print phase, total }' "$out/callgrind.out.$program.$n"
  done
}
instructions kalvor "$phases" >"$work/instructions-kalvor"
instructions label "$bare" --label --first-paint >"$work/instructions-label"

# Whole default runs, each followed by idle.
: >"$work/cpu"
for i in $(seq "$cpu_runs"); do
  read -r _ pid < <("$probe" "$kalvor")
  wid=$(wait_for_window 20 Kalvor)
  sleep 1
  xdotool mousemove --window "$wid" 49 52 click 1
  c0=$(cpu_ns "$pid")
  sleep 30
  c1=$(cpu_ns "$pid")
  sleep 2
  s1=$(switches "$pid"); c2=$(cpu_ns "$pid")
  sleep 30
  s2=$(switches "$pid"); c3=$(cpu_ns "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( c1 - c0 )) $(( c3 - c2 )) $(( s2 - s1 ))" >>"$work/cpu"
done

# For a screen-reader user, last: the session bus stays to the end.
libraries() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l; }
# One start-up: prints "<ms> <peak kB> <shared libraries>".
start_counted() {
  local ms pid kb
  read -r ms pid < <("$probe" "$@")
  sleep 1.5
  kb=$(peak_kb "$pid")
  echo "$ms $kb $(libraries "$pid")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
start_session
start_pulseaudio 44100
screen_reader false
end_atspi_bus_at_exit
: >"$work/reader"
for i in $(seq "$runs"); do
  screen_reader false; off=$(start_counted "$kalvor")
  screen_reader true; on=$(start_counted "$kalvor")
  echo "$off $on" >>"$work/reader"
done
reader() { awk -v c="$1" '{ print $c }' "$work/reader"; }

echo "Start-up to window shown, peak memory (VmHWM): median (min–max) of $runs alternating launches"
printf '  kalvor                      %s ms   %s KiB\n' "$(column 1 | spread %.1f)" "$(column 2 | spread %d)"
printf '  bare Qt window              %s ms   %s KiB\n' "$(column 3 | spread %.1f)" "$(column 4 | spread %d)"
printf '  bare window, one label      %s ms   %s KiB\n' "$(column 5 | spread %.1f)" "$(column 6 | spread %d)"
printf '  kalvor / bare window        %s      %s\n' "$(ratio 1 3 | spread %.2f)" "$(ratio 2 4 | spread %.2f)"
printf '  kalvor / window with label  %s      %s\n' "$(ratio 1 5 | spread %.2f)" "$(ratio 2 6 | spread %.2f)"
echo "Kalvor's start-up by phase, from main (bench/startup_phases): median (min–max) of $runs, ms"
for phase in $(awk '{ print $1 }' "$work/phases" | awk '!seen[$0]++'); do
  printf '  %-24s %s\n' "$phase" "$(awk -v p="$phase" '$1 == p { print $2 }' "$work/phases" | spread %.2f)"
done
echo "Instructions from launch to the first paint by phase (valgrind --tool=callgrind): kalvor, window with one label"
awk 'NR == FNR { label[$1] = $2; next }
     { printf "  %-32s %12d %12s\n", $1, $2, ($1 in label) ? label[$1] : "-"; k += $2 }
     END { for (p in label) l += label[p]
           printf "  %-32s %12d %12d\n  %-32s %12.2f\n", "to the first paint", k, l, "kalvor / window with one label", k / l }' \
  "$work/instructions-label" "$work/instructions-kalvor"
echo "CPU of kalvor: median (min–max) of $cpu_runs runs"
printf '  a default run (30 s)        %s %% of one core\n' \
  "$(awk '{ print $1 / 1e9 / 30 * 100 }' "$work/cpu" | spread %.2f)"
printf '  idle (30 s)                 %s %% of one core, %s context switches\n' \
  "$(awk '{ print $2 / 1e9 / 30 * 100 }' "$work/cpu" | spread %.3f)" "$(awk '{ print $3 }' "$work/cpu" | spread %d)"
echo "Kalvor for a screen-reader user, on a session bus of its own: median (min–max) of $runs alternating launches"
printf '  no screen reader            %s ms   %s KiB   %s libraries\n' \
  "$(reader 1 | spread %.1f)" "$(reader 2 | spread %d)" "$(reader 3 | spread %d)"
printf '  a screen reader running     %s ms   %s KiB   %s libraries\n' \
  "$(reader 4 | spread %.1f)" "$(reader 5 | spread %d)" "$(reader 6 | spread %d)"
