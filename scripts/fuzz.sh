#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the preset "fuzz", into
# build/fuzz/) and runs each for a bounded time on a copy of its seed corpus
# (the tree stays unchanged). Exits non-zero on any finding: a crash, a
# sanitizer report, a violated property, a timeout or running out of memory.
# Crash inputs are kept in build/fuzz/artifacts/.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

seconds=${1:-20}
build=build/fuzz
# read_decimal_by_stream: the decimal reader of the WebAssembly build, with
# read_decimal's seeds and dictionary.
targets=(read_decimal read_decimal_by_stream read_integer notebook_load)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

make_work

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for name in "${targets[@]}"; do
  corpus="$work/$name"
  artifacts="$build/artifacts/$name"
  log="$work/$name.log"
  mkdir -p "$corpus" "$artifacts"
  inputs=${name%_by_stream}
  cp fuzz/corpus/"$inputs"/* "$corpus"/
  seeds=$(find "$corpus" -type f | wc -l)

  rc=0
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -use_value_profile=1 -print_final_stats=1 -dict="fuzz/$inputs.dict" \
    -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || rc=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  grown=$(find "$corpus" -type f | wc -l)
  if [[ $rc -eq 0 ]]; then
    echo "fuzz_$name: passed, ${runs:-?} runs in ${seconds} s, corpus ${seeds} -> ${grown} inputs"
  else
    status=1
    echo "----- fuzz_$name: first report and the end of the output -----"
    grep -m 1 -A 12 -E 'PROPERTY VIOLATED|==ERROR|runtime error|ERROR: libFuzzer' "$log" || true
    echo "[...]"
    tail -n 12 "$log"
    echo "fuzz_$name: FAILED (exit $rc) after ${runs:-?} runs; inputs in $artifacts/"
  fi
done
exit $status
