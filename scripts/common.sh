# shellcheck shell=bash
# Helpers shared by Kalvor's scripts, the script tests and the benchmark.
# Source it, do not run it:  source "$(dirname "$0")/common.sh"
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
#   start_xvfb               starts Xvfb on a free display, exports DISPLAY and
#                            a private XDG_RUNTIME_DIR
#   wait_for_window SECONDS TITLE
#                            waits for a visible window titled TITLE, prints its id
#   wine64, wineserver       the Wine binaries
#   wine_run                 scripts/wine-run.sh, which runs a Windows program
#   wine_prefix              prints the Wine prefix Kalvor uses
#                            ($KALVOR_WINEPREFIX, or one in Kalvor's cache)
#   stop_wine                ends the Wine server of that prefix and its programs
#   probe_window ARG...      runs tests/window_probe.sh ARG... and keeps what it
#                            reads by name in the array probed (probed[client],
#                            probed[marks], probed[ball]...); fails as it does
#   probed_mark Y            whether the probe saw a mark at row Y
#   fetch_qt_source WORK VERSION
#                            unpacks Debian's qt6-base source VERSION, with
#                            Debian's patches, into WORK/source/qt
#   apply_qt_patches SOURCE PATCH...
#                            applies each PATCH to Qt's source in SOURCE once
#   qt_build_settings PLATFORM
#                            sets what building a Qt needs: cache (Kalvor's
#                            cache folder), jobs, version (of Debian's Qt,
#                            whose source is built) and upstream (its Qt version)
#   qt_cache_key VERSION FILE... -- OPTION...
#                            prints the key of a cached Qt: a hash of Qt's
#                            VERSION, the configure OPTIONs (in any order) and
#                            the FILEs' contents (toolchain, patches)
#   build_qt_from_source PARTIAL WORK PREFIX TOOLCHAIN JOBS [NAME=VALUE...] -- OPTION...
#                            configures Qt's source in WORK for PREFIX with
#                            TOOLCHAIN and the configure OPTIONs, builds it with
#                            JOBS jobs and installs it into PARTIAL, with the
#                            environment NAME=VALUE for every step
#   build_preset PRESET QT   configures and builds the preset PRESET (in
#                            build/PRESET) against the cached Qt in QT, then
#                            packs it with cpack
#   make_emsdk DIR           makes DIR an Emscripten SDK folder for Qt that
#                            points at Debian's Emscripten
#   build_cache_entry PREFIX WORK STEPS
#                            builds a cache entry with the function STEPS and
#                            moves it to PREFIX only when complete
#
# Everything the exit runs is registered through on_exit: the started
# processes are killed before $work goes, and what a script adds runs before
# both (a Wine server is stopped while its X server still runs).

# Sourced a second time (a script and a helper it sources), it changes nothing:
# the exit commands already registered stay.
[[ -z ${_kalvor_common_sourced:-} ]] || return 0
_kalvor_common_sourced=1

scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The script's name: a message from windows-qt.sh shows through build-windows.sh.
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

start_xvfb() {
  make_work
  # Xvfb picks a free display and writes its number once it is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  kill_at_exit $!
  local _
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  mkdir -m 700 "$work/runtime"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY XDG_RUNTIME_DIR="$work/runtime"
}

wait_for_window() {
  timeout "$1" xdotool search --sync --onlyvisible --name "^$2\$" | head -n1
}

# shellcheck disable=SC2034  # for the scripts that source this file
wine64=/usr/lib/wine/wine64 wine_run=$scripts_dir/wine-run.sh
wineserver=/usr/lib/wine/wineserver
wine_prefix() { echo "${KALVOR_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/wine}"; }
stop_wine() { WINEPREFIX=$(wine_prefix) "$wineserver" -k 2>/dev/null || true; }

declare -A probed
probe_window() {
  local lines name value
  probed=()
  lines=$("$scripts_dir/../tests/window_probe.sh" "$@") || return 1
  while read -r name value; do probed[$name]=$value; done <<<"$lines"
}
probed_mark() { [[ " ${probed[marks]} " == *" $1 "* ]]; }

# The function STEPS gets two folders: PARTIAL (PREFIX.partial), where it
# leaves the finished files, and WORK, for everything else. A complete PARTIAL
# becomes PREFIX in one rename, so a reader of the cache sees either nothing
# or the whole entry. When a step fails, PARTIAL and WORK are removed, unless
# keep_failed_work=1, which keeps WORK for a look at it.
build_cache_entry() {
  local prefix=$1 steps=$3
  _cache_partial=$prefix.partial _cache_work=$2 _cache_complete=0
  on_exit _cache_entry_cleanup
  rm -rf "$_cache_partial"
  mkdir -p "$_cache_work" "$_cache_partial"
  "$steps" "$_cache_partial" "$_cache_work"
  rm -rf "$prefix"
  mv "$_cache_partial" "$prefix" || fail "moving $_cache_partial to $prefix failed"
  _cache_complete=1
  rm -rf "$_cache_work"
}
_cache_entry_cleanup() {
  [[ $_cache_complete -eq 0 ]] || return 0
  rm -rf "$_cache_partial"
  if [[ ${keep_failed_work:-0} == 1 ]]; then
    say "the failed build tree is kept in $_cache_work"
  else
    rm -rf "$_cache_work"
  fi
}

# The source package, from the archive this machine already uses, through
# apt's own folders moved into the build tree: the machine's apt
# configuration stays as it is. A kept failed build tree keeps its source.
fetch_qt_source() {
  local src=$1/source apt_dir=$1/apt version=$2 f
  [[ -f $src/qt/CMakeLists.txt ]] && return
  rm -rf "$src" "$apt_dir"
  mkdir -p "$apt_dir"/{sources,lists/partial,archives/partial} "$src"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
                  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
                  -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Debug::NoLocking=1
                  -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq ||
    fail "could not read the source lists of $(grep -h '^URIs' "$apt_dir"/sources/* 2>/dev/null | tr '\n' ' ')"
  (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$version") ||
    fail "could not download the source package qt6-base $version"
  # apt checked the files against the archive's signed index; dpkg-source
  # unpacks them and applies Debian's patches.
  (cd "$src" && dpkg-source -q -x "qt6-base_${version#*:}.dsc" qt >/dev/null) ||
    fail "could not unpack qt6-base $version"
}

# A kept failed build tree has its patches applied already: a copy of each
# applied patch stays beside the source and tells.
apply_qt_patches() {
  local src=$1 patch applied
  shift
  mkdir -p "$src/.kalvor-patches"
  for patch in "$@"; do
    applied=$src/.kalvor-patches/$(basename "$patch")
    cmp -s "$patch" "$applied" && continue
    [[ ! -e $applied ]] ||
      fail "$src has an earlier version of $(basename "$patch") applied; remove the build tree"
    patch -d "$src" -p1 --forward --batch --quiet <"$patch" ||
      fail "$(basename "$patch") does not apply to Qt's source in $src"
    cp "$patch" "$applied"
  done
}

# Qt's WebAssembly build and its qt.toolchain.cmake find Emscripten through an
# SDK folder: $EMSDK/.emscripten names EMSCRIPTEN_ROOT, relative to $EMSDK,
# whose emcc must run. Debian installs Emscripten as a system package, so the
# folder made here points at it.
make_emsdk() {  # DIR
  mkdir -p "$1/em"
  echo "EMSCRIPTEN_ROOT = 'em'" >"$1/.emscripten"
  local tool
  for tool in emcc em++ emar emranlib; do ln -sfn "/usr/bin/$tool" "$1/em/$tool"; done
  # Emscripten's CMake toolchain knows its root by emranlib.py beside it.
  ln -sfn /usr/share/emscripten/cmake "$1/em/cmake"
  ln -sfn /usr/share/emscripten/emranlib.py "$1/em/emranlib.py"
}

qt_build_settings() {
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalvor
  jobs=${KALVOR_QT_JOBS:-$(nproc)}
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
    fail "qt6-base-dev-tools is not installed (scripts/install-deps.sh $1 installs it)"
  upstream=${version%%+*}
}

qt_cache_key() {
  local version=$1 files=()
  shift
  while [[ $1 != -- ]]; do files+=("$1"); shift; done
  shift
  { echo "$version"; printf '%s\n' "$@" | LC_ALL=C sort; cat "${files[@]}"; } | sha256sum | cut -c1-12
}

# Qt is configured for its final place, PREFIX, and installed into a staging
# folder; its files go on to the partial folder, which becomes PREFIX.
build_qt_from_source() {
  local partial=$1 work=$2 prefix=$3 toolchain=$4 jobs=$5 env=() start
  shift 5
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  shift
  logged "$work/configure.log" "configuring Qt" \
    env "${env[@]}" cmake -S "$work/source/qt" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "$@"
  start=$(date +%s)
  logged "$work/build.log" "building Qt" env "${env[@]}" cmake --build "$work/build" --parallel "$jobs"
  logged "$work/install.log" "installing Qt" \
    env "${env[@]}" DESTDIR="$work/stage" cmake --install "$work/build"
  say "built in $(( ($(date +%s) - start) / 60 )) min"
  cp -a "$work/stage/$prefix/." "$partial/" || fail "copying the installed Qt into $partial failed"
}

# A build folder configured against another cached Qt starts afresh. The
# packages of an earlier build go first, so that only this build's are left.
build_preset() {
  local folder=build/$1
  if [[ -f $folder/CMakeCache.txt ]] && ! grep -qF "$2/" "$folder/CMakeCache.txt"; then
    rm -rf "$folder"
  fi
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  rm -f "$folder"/kalvor-*.exe "$folder"/kalvor-*.zip
  logged "$folder/cpack.log" cpack env -C "$folder" cpack
}
