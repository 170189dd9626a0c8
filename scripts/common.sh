# shellcheck shell=bash
# What every one of Kalvor's scripts needs: messages, clean-up at exit, a
# temporary folder, logged steps, and where Kalvor keeps what it builds once.
# Source it, do not run it:  source "$root/scripts/common.sh"
#
# Defines:
#   fail MESSAGE...          prints "<script>: FAIL: MESSAGE" on stderr, exits 1
#   ok MESSAGE...            prints "ok: MESSAGE"
#   say MESSAGE...           prints "<script>: MESSAGE" on stderr (progress notes)
#   on_exit COMMAND          runs COMMAND when the script exits, the last added
#                            first; every caller adds, nobody replaces the trap
#   kill_at_exit PID         kills PID at exit (then waits for it)
#   make_work                makes $work, a temporary folder removed at exit
#   logged LOG WHAT CMD...   runs CMD with its output in LOG; when CMD fails,
#                            fails with "WHAT failed" and the errors from LOG
#   kalvor_cache             the folder of what is built once and kept (the
#                            cross-built Qts and GoogleTests, the Wine prefix)
#
# Everything the exit runs is registered through on_exit: the started
# processes are killed before $work goes, and what a script adds runs before
# both (a Wine server is stopped while its X server still runs).
# The other sourced helpers: scripts/cache.sh (cache entries that appear only
# when complete), qt/build.sh (fetching, patching and building Qt, building
# against it) and tests/desktop.sh (Xvfb, Wine, the window probe).

# Sourced a second time (a script and a helper it sources), it changes nothing:
# the exit commands already registered stay.
[[ -z ${_kalvor_common_sourced:-} ]] || return 0
_kalvor_common_sourced=1

# shellcheck disable=SC2034  # for the scripts that source this file
kalvor_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalvor

# The script's name: a message from qt/windows.sh shows through build-windows.sh.
say() { echo "$(basename "$0" .sh): $*" >&2; }
fail() { say "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

_exit_commands=()
_kill_at_exit=()
_work_made=
on_exit() { _exit_commands=("$1" "${_exit_commands[@]}"); }
kill_at_exit() { _kill_at_exit+=("$1"); }
_run_exit_commands() {
  local command
  for command in "${_exit_commands[@]}"; do eval "$command" || true; done
}
_base_cleanup() {
  if (( ${#_kill_at_exit[@]} )); then
    local pid
    for pid in "${_kill_at_exit[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
  fi
  [[ -z $_work_made ]] || rm -rf "$_work_made"
}
on_exit _base_cleanup
trap _run_exit_commands EXIT

make_work() {
  [[ -n $_work_made ]] && return
  work=$(mktemp -d)
  _work_made=$work
}

logged() {
  local log=$1 what=$2
  shift 2
  "$@" >"$log" 2>&1 && return
  # Ninja marks the failed step with "FAILED:": the compiler's first errors
  # follow it and tell more than the end of the log.
  local errors
  errors=$(sed -n '/^FAILED: /,$p' "$log" | head -n 60)
  [[ -n $errors ]] || errors=$(tail -n 40 "$log")
  fail "$what failed; from $log:
$errors"
}
