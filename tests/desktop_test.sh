#!/usr/bin/env bash
# The test desktop's X server (tests/desktop.sh's start_xvfb): it serves a
# client that connects as the last one leaves, and when it ends before a test
# does, the test fails saying so, with the server's exit status and the end
# of its log, whatever the test was waiting for.
# Usage: desktop_test.sh
set -euo pipefail
tests=$(cd "$(dirname "$0")" && pwd)
source "$tests/desktop.sh"
start_xvfb
passed=0

# A client that has connected but not yet sent its setup while xdotool, the
# only other client, comes and goes: the program starting as a test waits for
# its window. An X server that resets when its last client leaves drops it.
python3 -c '
import os, socket, struct, sys, time
client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
client.connect(sys.argv[1])
print("connected", flush=True)
for _ in range(100):
    if os.path.exists(sys.argv[2]):
        break
    time.sleep(0.05)
try:
    client.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
    reply = client.recv(8)
except OSError:
    reply = b""
print("setup " + ("accepted" if reply[:1] == b"\x01" else "refused" if reply else "dropped"), flush=True)
' "/tmp/.X11-unix/X${DISPLAY#:}" "$work/client.go" >"$work/client.out" 2>&1 &
kill_at_exit $!
for _ in {1..50}; do grep -q connected "$work/client.out" && break; sleep 0.1; done
xdotool search --name '^Kalvor$' >/dev/null 2>&1 || true
sleep 0.2
touch "$work/client.go"
for _ in {1..50}; do grep -q setup "$work/client.out" && break; sleep 0.1; done
grep -qx "setup accepted" "$work/client.out" ||
  fail "a client connecting as the last one left: $(cat "$work/client.out")"
echo "ok: a client connecting as the last one leaves is served"
passed=$((passed + 1))

# Each scenario runs in a script of its own on an X server of its own, in
# four lines: its name; what it runs after start_xvfb; its exit status; what
# its first error says (an extended regular expression; empty: no errors).
scenarios=(
  "the server killed while the test waits for a window
   kill -KILL \$xvfb_pid; wid=\$(wait_for_window 20 Kalvor) || fail 'no window appeared'
   1
   ^scenario: FAIL: the X server :[0-9]+ ended \(exit status 137, by the signal KILL\); (its log is empty|the end of its log:)\$"
  "the server ended while a command runs
   (sleep 0.5; kill -TERM \$xvfb_pid) & sleep 3; fail 'the script carried on'
   1
   ^scenario: FAIL: the X server :[0-9]+ ended \(exit status 0\); (its log is empty|the end of its log:)\$"
  "the server that the script's end stops
   xdpyinfo >/dev/null
   0
   "
  "the script's own failure
   fail 'the heading reads nothing'
   1
   ^scenario: FAIL: the heading reads nothing\$"
)
for scenario in "${scenarios[@]}"; do
  { read -r name; read -r body; read -r status; read -r wanted; } <<<"$scenario"
  printf '%s\n' "set -euo pipefail" "source '$tests/desktop.sh'" "start_xvfb" \
    "echo \"\$xvfb_pid\" >'$work/scenario.pid'" "$body" >"$work/scenario"
  started=$SECONDS got=0
  (cd "$work" && bash scenario) 2>"$work/scenario.err" || got=$?
  errors=$(cat "$work/scenario.err")
  (( got == status )) || fail "$name: exit status $got, not $status; its errors: $errors"
  if [[ -z $wanted ]]; then
    [[ -z $errors ]] || fail "$name: errors: $errors"
  else
    [[ $(head -n1 <<<"$errors") =~ $wanted ]] || fail "$name: its errors: $errors"
  fi
  # The first error is the one that counts: nothing after the server's end.
  (( $(grep -c FAIL <<<"$errors") <= 1 )) || fail "$name: more than one failure: $errors"
  (( SECONDS - started <= 10 )) || fail "$name: took $((SECONDS - started)) s"
  ! kill -0 "$(cat "$work/scenario.pid")" 2>/dev/null || fail "$name: its X server still runs after the script"
  echo "ok: $name${wanted:+: $(head -n1 <<<"$errors")}"
  passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
