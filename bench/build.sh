# shellcheck shell=bash
# How the benchmarks build what they measure. Sourced by bench/run.sh,
# bench/web.sh and bench/memory.sh; it sources qt/build.sh (and with it
# scripts/common.sh) itself.
#
# Defines:
#   bench_build_desktop TARGET...   configures build/bench in Release, with
#                                   the benchmarks and without the tests, and
#                                   builds the targets (the log in
#                                   $work/build.log, which make_work makes);
#                                   sets $build
#   bench_configure_web [OPTION...] configures build/bench-web (or the folder
#                                   KALVOR_BENCH_BUILD names) against the
#                                   cached Qt for WebAssembly (qt/web.sh, or
#                                   the one KALVOR_QT_WEB names) with the web
#                                   preset's settings and the CMake options
#                                   given; exports KALVOR_QT_WEB, EMSDK and
#                                   NODE_PATH and sets $build

source "$(dirname "${BASH_SOURCE[0]}")/../qt/build.sh"

bench_build_desktop() {
  build=build/bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_BUILD_TESTS=OFF \
        -DKALVOR_BUILD_BENCH=ON >/dev/null
  logged "$work/build.log" "building the benchmark" cmake --build "$build" --target "$@"
}

bench_configure_web() {
  KALVOR_QT_WEB=${KALVOR_QT_WEB:-$(qt/web.sh)}
  export KALVOR_QT_WEB
  make_emsdk build/web-emsdk
  EMSDK=$(pwd)/build/web-emsdk NODE_PATH=/usr/share/nodejs
  export EMSDK NODE_PATH
  build=${KALVOR_BENCH_BUILD:-build/bench-web}
  cmake --preset web --fresh -B "$build" -DKALVOR_BUILD_TESTS=OFF -DKALVOR_BUILD_BENCH=ON "$@" \
    >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; fail "configuring $build failed"; }
}
