#!/usr/bin/env bash
# Builds Kalvor and runs every test; exits non-zero on any failure:
#  0. no two files of the tree whose paths differ only in case;
#  1. the whole suite (logic, windows offscreen, the real program under Xvfb,
#     with a minute of the monkey's random input: tests/ui/monkey.py);
#  2. the same suite under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the number readers under libFuzzer for a short bounded time;
#  4. the Debian package: built, validated, unpacked and started;
#  5. Windows: kalvor.exe, its installer and zip cross-built (Qt for Windows is
#     built once and cached), the tests under Wine, the installer under Wine;
#  6. web browsers: the page and its zip built with Emscripten (Qt for
#     WebAssembly is built once and cached), the logic's tests under Node,
#     the page in headless Chromium.
# The two Qts, which take most of a first run, build in the background from
# the start, at the lowest priority, while the Linux stages run; each
# platform's stage runs as soon as its Qt is ready, whichever is first.
# A failed stage does not end the run: every stage that does not need it
# runs (the package needs the suite's build, each platform its Qt, and a Qt
# that failed to build is a failed stage of its own), and the Qts go on
# building. Each stage says how long it took; the last lines sum them up,
# marking the failed ones, and the run fails if any stage did.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

# Each stage is a function run in a subshell under set -e of its own: a
# command that fails there fails the stage, and the script carries on.
# (Never in a condition, such as "stage ... || true": bash ignores set -e in
# whatever a condition runs.) Ctrl+C ends the whole run, even when the
# program it stops exits as if it had failed.
trap 'exit 130' INT
started=$SECONDS stages=() failed=()
duration() { echo "$(( ($1) / 60 )) min $(( ($1) % 60 )) s"; }  # SECONDS
stage_result() {  # TITLE SECONDS STATUS
  if (( $3 == 0 )); then
    stages+=("$1 $(duration "$2")")
  else
    stages+=("$1 $(duration "$2"): FAILED")
    failed+=("$1")
  fi
}
stage() {  # TITLE FUNCTION; $stage_passed: 1 if it did, empty if not
  local begun=$SECONDS status=0
  echo "== $1"
  set +e
  ( set -e; "$2" )
  status=$?
  set -e
  stage_result "$1" $((SECONDS - begun)) "$status"
  stage_passed=
  (( status != 0 )) || stage_passed=1
}
not_run() {  # TITLE WHY
  echo "== $1: not run: $2"
  stages+=("$1: not run: $2")
}

# Windows' and macOS' file systems ignore case: of two paths that differ only
# in case a clone there keeps one, and the build breaks. Every file and every
# folder above it is compared.
case_stage() {
  local paths clashes
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    paths=$(git ls-files)
  else
    paths=$(find . -path ./build -prune -o -type f -print | sed 's|^\./||')
  fi
  clashes=$(printf '%s\n' "$paths" |
    awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; i++) { p = p "/" $i; print p } }' |
    sort -u | sort -f | uniq -Di)
  if [ -n "$clashes" ]; then
    echo "test.sh: these paths differ only in case; Windows and macOS keep one of each:" >&2
    printf '%s\n' "$clashes" | sed 's/^/  /' >&2
    exit 1
  fi
}
stage "paths that differ only in case" case_stage

install_stage() { scripts/install-deps.sh web; }
stage "installing what the build and the tests need" install_stage

# The Qts for Windows and for web browsers (qt/windows.sh, qt/web.sh; at once
# when cached), each in a session and process group of its own, which goes
# when this script ends; their output in build/qt-*.log. At the lowest
# priority they take only the time the Linux stages leave: the builds'
# links, the tests' waits for windows and sounds, the one-core fuzzers. A
# new session is also a new scheduling group where Linux groups by session
# (autogroup), which shares the cores between groups whatever their
# processes' nice values: the group's own nice value is set too.
mkdir -p build
declare -A qt_build
qt_started=$SECONDS
for platform in windows web; do
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 "$0"' "qt/$platform.sh" \
    >"build/qt-$platform.log" 2>&1 &
  qt_build[$platform]=$!
  on_exit "kill -- -${qt_build[$platform]} 2>/dev/null"
done

build_stage() {
  cmake --preset default >/dev/null
  cmake --build --preset default
}
tests_stage() { ctest --preset default; }
stage "building the program and the tests" build_stage
built_for_tests=$stage_passed
if [[ -n $built_for_tests ]]; then
  stage "tests" tests_stage
else
  not_run "tests" "the build failed"
fi

asan_stage() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan
  ctest --preset asan
}
stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" asan_stage

fuzz_stage() { scripts/fuzz.sh; }
stage "fuzzing" fuzz_stage

package_stage() { packaging/check-package.sh build/default; }
if [[ -n $built_for_tests ]]; then
  stage "package" package_stage
else
  not_run "package" "it needs the build of the program and the tests, which failed"
fi

# Each platform's stage as soon as its Qt is ready, whichever comes first:
# the other Qt goes on building beside it, at the lowest priority. A Qt
# whose build failed is a failed stage, with the end of its log, and its
# platform's stage does not run.
windows_stage() {
  scripts/build-windows.sh
  ctest --preset windows
  packaging/windows/check-package.sh build/windows
}
web_stage() {
  scripts/build-web.sh
  ctest --preset web
}
declare -A platform_title=(
  [windows]="Windows: kalvor.exe, installer and zip; tests and installer under Wine"
  [web]="web browsers: the page and its zip; the logic under Node, the page in headless Chromium"
)
waiting=(windows web)
while (( ${#waiting[@]} )); do
  # Waits for the first of the Qts still building, in $platform; its
  # build's exit status in $status.
  echo "== waiting for Qt: ${waiting[*]}"
  begun=$SECONDS pids=() status=0
  for platform in "${waiting[@]}"; do pids+=("${qt_build[$platform]}"); done
  wait -n -p ready "${pids[@]}" || status=$?
  for platform in "${waiting[@]}"; do [[ ${qt_build[$platform]} != "$ready" ]] || break; done
  stage_result "waiting for Qt: ${waiting[*]}" $((SECONDS - begun)) 0
  waiting=("${waiting[@]/$platform}")
  read -ra waiting <<<"${waiting[*]}"
  if (( status == 0 )); then
    stage "${platform_title[$platform]}" "${platform}_stage"
  else
    echo "== building Qt for $platform, in the background: failed; the end of its log (build/qt-$platform.log):"
    tail -n 30 "build/qt-$platform.log"
    stage_result "building Qt for $platform, in the background" $((SECONDS - qt_started)) "$status"
    not_run "${platform_title[$platform]}" "its Qt did not build"
  fi
done

# The sums, each failed stage marked; the run fails if any stage failed.
took=$(duration $((SECONDS - started)))
if (( ${#failed[@]} )); then
  echo "== test.sh failed in $took; failed: $(printf '%s; ' "${failed[@]}" | sed 's/; $//'):"
else
  echo "== test.sh passed in $took:"
fi
printf '  %s\n' "${stages[@]}"
(( ${#failed[@]} == 0 )) || exit 1
