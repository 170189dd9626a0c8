#!/usr/bin/env bash
# Start-up and running-cost benchmark of Kalvor under Xvfb. Prints figures;
# passes or fails nothing.
#   bench/run.sh [runs]     (default 7 start-ups of each program)
# - start-up: launch until the window is mapped, kalvor against a bare Qt
#   window built in the same tree, median of the per-run ratios; and against
#   the same window showing one label, to tell what text rendering costs;
# - peak memory (VmHWM) of the same runs, median ratios;
# - CPU time of kalvor over a whole default run (30 s after Start) and over
#   30 s idle afterwards, with the context switches (wake-ups) while idle.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
scripts/install-deps.sh test
source scripts/common.sh
make_work

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_BUILD_TESTS=OFF \
      -DKALVOR_BUILD_BENCH=ON >/dev/null
logged "$work/build.log" "building the benchmark" \
  cmake --build "$build" --target kalvor bare_window launch_probe
kalvor=$build/ui/kalvor
bare=$build/bench/bare_window
probe=$build/bench/launch_probe

start_xvfb
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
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
k_ms=$(awk '{ print $1 }' "$work/startup" | median)
b_ms=$(awk '{ print $3 }' "$work/startup" | median)
t_ratio=$(awk '{ print $1 / $3 }' "$work/startup" | median)
k_kb=$(awk '{ print $2 }' "$work/startup" | median)
b_kb=$(awk '{ print $4 }' "$work/startup" | median)
m_ratio=$(awk '{ print $2 / $4 }' "$work/startup" | median)
l_ms=$(awk '{ print $5 }' "$work/startup" | median)
l_kb=$(awk '{ print $6 }' "$work/startup" | median)
lt_ratio=$(awk '{ print $1 / $5 }' "$work/startup" | median)
lm_ratio=$(awk '{ print $2 / $6 }' "$work/startup" | median)

# A whole default run, then idle.
read -r _ pid < <("$probe" "$kalvor")
wid=$(wait_for_window 20 Kalvor)
sleep 1
hz=$(getconf CLK_TCK)
xdotool mousemove --window "$wid" 49 52 click 1
c0=$(cpu_ticks "$pid")
sleep 30
c1=$(cpu_ticks "$pid")
sleep 2
s1=$(switches "$pid"); c2=$(cpu_ticks "$pid")
sleep 30
s2=$(switches "$pid"); c3=$(cpu_ticks "$pid")
kill "$pid"; wait "$pid" 2>/dev/null || true

printf 'start-up to window shown (median of %d): kalvor %.1f ms, bare Qt window %.1f ms, ratio %.2f\n' \
  "$runs" "$k_ms" "$b_ms" "$t_ratio"
printf 'peak memory (VmHWM, median of %d): kalvor %d KiB, bare Qt window %d KiB, ratio %.2f\n' \
  "$runs" "$k_kb" "$b_kb" "$m_ratio"
printf 'against the bare window with one label (%.1f ms, %d KiB): start-up ratio %.2f, memory ratio %.2f\n' \
  "$l_ms" "$l_kb" "$lt_ratio" "$lm_ratio"
awk -v c="$((c1 - c0))" -v hz="$hz" 'BEGIN { printf "CPU during a default run (30 s): %.2f s, %.2f %% of one core\n", c / hz, 100 * c / hz / 30 }'
awk -v c="$((c3 - c2))" -v hz="$hz" -v s="$((s2 - s1))" \
  'BEGIN { printf "CPU while idle (30 s): %.2f s, %.2f %% of one core; %d context switches (%.2f wake-ups/s)\n", c / hz, 100 * c / hz / 30, s, s / 30 }'
