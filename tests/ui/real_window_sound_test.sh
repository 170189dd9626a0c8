#!/usr/bin/env bash
# The click at the marks, heard as a student hears it: the built program in a
# real X window under Xvfb, playing into a PulseAudio server of the test's
# own (a null sink, whose monitor the test records), on a session bus of the
# test's own, where the AT-SPI bus says whether a screen reader runs, as Orca
# tells it.
#
# With the screen reader on, Start is pressed and the window is shot again
# and again with the time of each shot: the recording holds exactly two
# clicks, the upper mark's higher than the lower one's, and the time between
# them is the time between the first shots that show the ball's top at each
# mark's row (tests/window_probe.sh reads it), within a tick. Times between
# events are compared, not moments: the recorder starts late by a time of
# its own. With the screen reader off, the program stays silent over a whole
# fall and loads no sound library. The sound server's sink does not rewind
# what it has played to mix in a stream that starts: its monitor would give
# the click with its start cut off.
#
# Usage: real_window_sound_test.sh path/to/kalvor [folder]
# On failure the recording (rec.raw: signed 16 bits, mono, 44100 Hz), the
# shots and the logs are kept in the folder.
# ${probed[start]} is left unquoted on purpose: it gives xdotool two arguments.
# shellcheck disable=SC2086
set -euo pipefail
kalvor=$1
keep=${2:-}
tests=$(cd "$(dirname "$0")/.." && pwd)

source "$tests/desktop.sh"
start_xvfb

rate=44100
tick=0.1                     # the window's timer, seconds

passed=''
keep_evidence() {
  [[ -n $passed || -z $keep ]] && return
  rm -rf "$keep"
  mkdir -p "$keep"
  cp -r "$work"/*.log "$work"/rec.raw "$work"/run-* "$keep"/ 2>/dev/null || true
  say "the recording, the shots and the logs are in $keep"
}
on_exit keep_evidence

# A home and a session bus of the test's own: switching the screen reader on
# through the AT-SPI bus also writes the desktop's setting (dconf, under the
# home), which must not reach the user's own desktop.
start_session

# A PulseAudio server of the test's own with one sink, which plays into
# nothing; its monitor gives what was played.
start_pulseaudio $rate

# The recording. The recorder gives its first samples only after a while:
# it is started first, and the program only once the samples flow.
parec --latency-msec=20 -d kalvor.monitor --format=s16le --rate=$rate --channels=1 --raw \
  >"$work/rec.raw" 2>"$work/parec.log" &
kill_at_exit $!
recorded() { stat -c %s "$work/rec.raw"; }
for _ in $(seq 100); do (( $(recorded) >= rate / 5 )) && break; sleep 0.1; done
(( $(recorded) >= rate / 5 )) || fail "the recorder gives no samples: $(cat "$work/parec.log")"

# The recording between two of its byte offsets: each click's onset (seconds
# from the first offset), its tone (Hz, from its zero crossings) and its
# peak, one a line; and "loudest N", the loudest sample in all.
clicks() {  # FROM TO
  python3 "$tests/ui/find_clicks.py" "$work/rec.raw" "$1" "$2" "$rate"
}

# One run of the program: started, Start pressed, the window shot with the
# time of each shot (into $work/run-NAME/) until the ball is well past the
# lower mark. Sets run_from and run_to, the recording's offsets around it,
# and sound_library: whether the program had loaded a sound library by then.
run_fall() {  # NAME
  local dir=$work/run-$1 pid wid client shots_pid latest written
  mkdir "$dir"
  run_from=$(recorded)
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$kalvor" >"$dir/kalvor.log" 2>&1 &
  pid=$!
  kill_at_exit $pid
  wid=$(wait_for_window 20 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$dir/kalvor.log")"
  for _ in {1..20}; do
    /usr/bin/import -window "$wid" "$dir/before.png" && probe_window "$dir/before.png" && break
    sleep 0.5
  done
  [[ -n ${probed[client]:-} ]] || fail "no marks in the window: $(cat "$dir/kalvor.log")"
  client=${probed[client]/ /,}
  xdotool mousemove --window "$wid" ${probed[start]} click 1
  # The shots, as fast as they come, each with the times it was begun and done.
  (
    i=0
    while [[ ! -e $dir/enough ]]; do
      begun=$EPOCHREALTIME
      /usr/bin/import -window "$wid" "$dir/$i.png" 2>/dev/null || break
      echo "$i $begun $EPOCHREALTIME" >>"$dir/times"
      i=$((i + 1))
    done
  ) &
  shots_pid=$!
  for _ in {1..45}; do
    sleep 1
    latest=$(tail -n1 "$dir/times" 2>/dev/null | cut -d' ' -f1)
    [[ -n $latest ]] || continue
    probe_window --client "$client" "$dir/$latest.png" || fail "the probe could not read shot $latest"
    [[ -n ${probed[ball]} ]] && (( probed[ball] > lower_mark_row + 20 )) && break
  done
  (( ${probed[ball]:-0} > lower_mark_row + 20 )) || fail "the ball did not pass the lower mark within 45 s"
  # A second of samples more, for the recorder to write what was played
  # last (at most 5 s).
  written=$(( $(recorded) + rate * 2 ))
  for _ in {1..50}; do (( $(recorded) >= written )) && break; sleep 0.1; done
  touch "$dir/enough"
  wait $shots_pid || true
  # Whether the program loaded PulseAudio's client library.
  if grep -q '/libpulse' "/proc/$pid/maps"; then sound_library=loaded; else sound_library=none; fi
  kill $pid
  wait $pid 2>/dev/null || true
  run_to=$(recorded)
  shots=$(wc -l <"$dir/times")
  shot_client=$client
}

# The first shot of the run in DIR that shows the ball's top on or below
# ROW, found by halving (the ball only sinks). The ball got there after the
# shot before it was begun and before this one was done: prints those two
# times.
first_shot_at() {  # DIR ROW
  local dir=$1 row=$2 low=0 high=$((shots - 1)) middle
  probe_window --client "$shot_client" "$dir/$high.png" || fail "the probe could not read shot $high"
  (( ${probed[ball]:-0} >= row )) || fail "no shot shows the ball at row $row"
  while (( low < high )); do
    middle=$(((low + high) / 2))
    probe_window --client "$shot_client" "$dir/$middle.png" || fail "the probe could not read shot $middle"
    if (( ${probed[ball]:-0} >= row )); then high=$middle; else low=$((middle + 1)); fi
  done
  (( low > 0 )) || fail "already the first shot shows the ball at row $row"
  awk -v i=$low '$1 == i - 1 { after = $2 } $1 == i { printf "%.6f %.6f\n", after, $3 }' "$dir/times"
}

# The screen reader on: a click at each mark.
screen_reader true
# The AT-SPI bus's launcher goes at the end too.
end_atspi_bus_at_exit
run_fall heard
clicks "$run_from" "$run_to" >"$work/clicks.log"
cat "$work/clicks.log"
read -r -a heard <<<"$(grep '^click' "$work/clicks.log" | tr '\n' ' ')"
(( ${#heard[@]} == 8 )) || fail "not two clicks in the recording while the ball fell: $(cat "$work/clicks.log")"
upper_onset=${heard[1]} upper_tone=${heard[2]} lower_onset=${heard[5]} lower_tone=${heard[6]}
awk -v u="$upper_tone" -v l="$lower_tone" 'BEGIN {
  exit !(u > 1.5 * l && u > 1760 * 0.9 && u < 1760 * 1.1 && l > 880 * 0.9 && l < 880 * 1.1) }' ||
  fail "the clicks' tones are $upper_tone Hz and $lower_tone Hz, not 1760 Hz and 880 Hz"

# When the ball reached each mark, as the shots tell it: after one shot and
# by the next (`upper_after` and `upper_by`, `lower_after` and `lower_by`), so
# the time from the upper to the lower mark lies between `lower_after` less
# `upper_by` and `lower_by` less `upper_after`. The clicks are as far apart,
# give or take a tick (the window paints on the tick that
# plays the click; the sound server plays in blocks of a few milliseconds).
first_shot_at "$work/run-heard" $upper_mark_row >"$work/upper-shot"
first_shot_at "$work/run-heard" $lower_mark_row >"$work/lower-shot"
read -r upper_after upper_by <"$work/upper-shot"
read -r lower_after lower_by <"$work/lower-shot"
report=$(awk -v uo="$upper_onset" -v lo="$lower_onset" -v ua="$upper_after" -v ub="$upper_by" \
             -v la="$lower_after" -v lb="$lower_by" -v n="$shots" 'BEGIN {
  printf "between the clicks %.3f s; the ball from the upper to the lower mark in %.3f s to %.3f s" \
         " (%d shots; mid-shot %.3f s)", lo - uo, la - ub, lb - ua, n, (la + lb - ua - ub) / 2 }')
echo "$report"
awk -v ua="$upper_after" -v ub="$upper_by" -v la="$lower_after" -v lb="$lower_by" \
  'BEGIN { exit !(ub - ua < 0.5 && lb - la < 0.5) }' ||
  fail "the shots came too far apart to time the marks: $report"
awk -v uo="$upper_onset" -v lo="$lower_onset" -v ua="$upper_after" -v ub="$upper_by" \
    -v la="$lower_after" -v lb="$lower_by" -v tick=$tick \
  'BEGIN { d = lo - uo; exit !(d >= la - ub - tick && d <= lb - ua + tick) }' ||
  fail "the clicks are not as far apart as the ball's passing of the marks: $report"
[[ $sound_library == loaded ]] || fail "two clicks heard, but no sound library in the program's maps"
ok "two clicks, the upper mark's at $upper_tone Hz and the lower one's at $lower_tone Hz, $report"

# The screen reader off: not a sound over a whole fall.
screen_reader false
run_fall silent
clicks "$run_from" "$run_to" >"$work/silence.log"
grep -q '^loudest 0$' "$work/silence.log" ||
  fail "sound with no screen reader running: $(cat "$work/silence.log")"
[[ $sound_library == none ]] || fail "a sound library was loaded with no screen reader running"
ok "silence over a whole fall with the screen reader off, and no sound library loaded"

passed=1
echo "2 passed, 0 failed"
