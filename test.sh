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
# platform's stage runs as soon as its Qt is ready, whichever is first. Each
# stage says how long it took, and the last line sums them up.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

started=$SECONDS stage_started=$SECONDS stage_name='' stages=()
stage() {  # TITLE (empty: the end)
  [[ -z $stage_name ]] || stages+=("$stage_name $(( (SECONDS - stage_started) / 60 )) min $(( (SECONDS - stage_started) % 60 )) s")
  stage_name=$1 stage_started=$SECONDS
  [[ -z $1 ]] || echo "== $1"
}

stage "paths that differ only in case"
# Windows' and macOS' file systems ignore case: of two paths that differ only
# in case a clone there keeps one, and the build breaks. Every file and every
# folder above it is compared.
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

stage "installing what the build and the tests need"
scripts/install-deps.sh web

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
for platform in windows web; do
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 "$0"' "qt/$platform.sh" \
    >"build/qt-$platform.log" 2>&1 &
  qt_build[$platform]=$!
  on_exit "kill -- -${qt_build[$platform]} 2>/dev/null"
done
# Waits for the first of the given platforms whose Qt is built and names it
# in $qt_ready; fails if that build failed.
next_qt_ready() {  # PLATFORM...
  local platform pids=() ready status=0
  for platform; do pids+=("${qt_build[$platform]}"); done
  wait -n -p ready "${pids[@]}" || status=$?
  for platform; do [[ ${qt_build[$platform]} != "$ready" ]] || break; done
  (( status == 0 )) ||
    { tail -n 30 "build/qt-$platform.log" >&2; fail "building Qt for $platform failed (its log: build/qt-$platform.log)"; }
  qt_ready=$platform
}

stage "tests"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

stage "fuzzing"
scripts/fuzz.sh

stage "package"
packaging/check-package.sh build/default

# Each platform's stage as soon as its Qt is ready, whichever comes first:
# the other Qt goes on building beside it, at the lowest priority.
windows_stage() {
  stage "Windows: kalvor.exe, installer and zip; tests and installer under Wine"
  scripts/build-windows.sh
  ctest --preset windows
  packaging/windows/check-package.sh build/windows
}
web_stage() {
  stage "web browsers: the page and its zip; the logic under Node, the page in headless Chromium"
  scripts/build-web.sh
  ctest --preset web
}
waiting=(windows web)
while (( ${#waiting[@]} )); do
  stage "waiting for Qt: ${waiting[*]}"
  next_qt_ready "${waiting[@]}"
  waiting=("${waiting[@]/$qt_ready}")
  read -ra waiting <<<"${waiting[*]}"
  "${qt_ready}_stage"
done

stage ""
echo "== test.sh passed in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s:"
printf '  %s\n' "${stages[@]}"
