#!/usr/bin/env bash
# Where a Qt build's minutes went: the steps of ninja's log summed by the
# target each one built (a Qt module, a plugin, bundled third-party code),
# largest first, in core-minutes (a step holds one core), with the number
# of steps. Prints figures; passes or fails nothing.
#   bench/qt-steps.sh [LOG...]
# With no LOG, the logs kept with the cached Qts (qt/build.sh keeps ninja's
# log as build-steps.log in each).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
logs=("$@")
if (( ! ${#logs[@]} )); then
  for log in "$kalvor_cache"/qt-*/build-steps.log; do [[ -e $log ]] && logs+=("$log"); done
  (( ${#logs[@]} )) || fail "no cached Qt with a kept log in $kalvor_cache"
fi
for log in "${logs[@]}"; do
  echo "$log"
  awk '
    # .ninja_log: start end mtime output hash; a rebuilt output counts once.
    NR > 1 && $1 ~ /^[0-9]+$/ { start[$4] = $1; end[$4] = $2 }
    END {
      for (out in end) {
        t = "other (configuration, headers, installing)"
        if (match(out, /CMakeFiles\/[^\/]+\.dir/)) t = substr(out, RSTART + 11, RLENGTH - 15)
        else if (match(out, /[A-Za-z0-9_]+_autogen/)) t = substr(out, RSTART, RLENGTH - 8)
        ms[t] += end[out] - start[out]; n[t]++; total += end[out] - start[out]; steps++
        if (end[out] > last) last = end[out]
      }
      for (t in ms) printf "  %7.1f %5d  %s\n", ms[t] / 60000, n[t], t | "sort -rn"
      close("sort -rn")
      printf "  %7.1f %5d  in all (core-minutes, steps); %.1f min from the first step to the last\n",
             total / 60000, steps, last / 60000
    }' "$log"
done
