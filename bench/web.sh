#!/usr/bin/env bash
# Load benchmark of Kalvor's page in headless Chromium. Prints figures;
# passes or fails nothing.
#   bench/web.sh [loads] [CMake options...]   (default 7 loads of each page)
# Builds into build/bench-web (or the folder KALVOR_BENCH_BUILD names),
# against the cached Qt for WebAssembly (qt/web.sh, or the one
# KALVOR_QT_WEB names) and with the web preset's settings plus the given
# options, Kalvor's page and a page whose program shows one window with one
# label (bench/bare_window.cpp): what any Qt program with text costs in a
# browser, Kalvor's floor. Then serves both folders and loads them
# alternately (bench/web_load.mjs): bytes as files and with gzip, time from
# navigation to the window painted, the renderer's and WebAssembly's memory;
# Kalvor in Slovak, its own language, and by a teacher's link in each other
# language, which fetches that language's file (kalvor-hu.rcc) besides.
# First, where kalvor.wasm's bytes go beside the label page's: its sections
# (wasm-objdump, from Debian's wabt), and its code and data by what they
# are, from a build that keeps the functions' names (--profiling-funcs, the
# same code otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
loads=${1:-7}
shift || true
scripts/install-deps.sh bench
source bench/build.sh
bench_configure_web "$@"
cmake --build "$build" --target kalvor kalvor_page kalvor_language_files kalvor_service_worker bare_window
say "Qt: $KALVOR_QT_WEB"
options="$*"
say "options: ${options:-none besides the web preset}"
for file in "$build"/page/kalvor.wasm "$build"/bench/page/bare_window.wasm; do
  say "$(basename "$file"): $(stat -c %s "$file") bytes, $(gzip -6c "$file" | wc -c) with gzip"
done
# The sections of both programs, and their code by what it belongs to.
say "sections (bytes): kalvor.wasm, bare_window.wasm"
sections() {  # WASM: "<section> <bytes>" a line, sorted
  wasm-objdump -h "$1" | sed -n 's/^ *\([A-Za-z]*\) .*size=\(0x[0-9a-fA-F]*\).*/\1 \2/p' |
    while read -r name size; do echo "$name $((size))"; done | sort
}
join -a1 -a2 -e 0 -o 0,1.2,2.2 <(sections "$build/page/kalvor.wasm") \
  <(sections "$build/bench/page/bare_window.wasm") |
  awk '{ printf "  %-10s %9d %9d %+9d\n", $1, $2, $3, $2 - $3 }'
named=$build-names
cmake --preset web --fresh -B "$named" -DKALVOR_BUILD_TESTS=OFF -DKALVOR_BUILD_BENCH=ON \
  -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs "$@" >"$named.configure.log" 2>&1 ||
  { cat "$named.configure.log"; fail "configuring $named failed"; }
cmake --build "$named" --target kalvor bare_window >"$named.build.log" 2>&1 ||
  { tail -n 30 "$named.build.log"; fail "building $named failed"; }
say "code by what it belongs to (bytes): kalvor.wasm, bare_window.wasm (built with the functions' names)"
code_by_owner() {
  wasm-objdump -x -j Code "$1" | sed -n 's/^ - func\[[0-9]*\] size=\([0-9]*\) <\(.*\)>$/\1 \2/p' |
    c++filt | awk '{
      size = $1; $1 = ""; name = substr($0, 2)
      if (name ~ /^(Kalvor|kalvor::|MainWindow|SettingsDialog|SpinBox|MeasurementList|BallShape|BevelFrame|MarkSound|ScreenReader|Application|Ui_|Accessib|Fonts?|Placement|Label|NumberWithUnit|SystemClock|ClockSource|(\(anonymous namespace\)))/) owner = "Kalvor"
      else if (name ~ /^(Q[A-Za-z]*Accessib|QAccessible)/) owner = "Qt accessibility"
      else if (name ~ /(QPlainTextEdit|QTextDocument|QTextCursor|QTextLayout|QTextEngine|QTextFormat|QTextBlock|QTextControl|QWidgetTextControl|QTextFrame|QTextTable|QTextList|QTextObject|QTextHtml|QTextDocumentLayout|QAbstractTextDocumentLayout)/) owner = "Qt rich text, the list"
      else if (name ~ /^(hb_|OT::|AAT::|CFF::|graph::)/) owner = "HarfBuzz"
      else if (name ~ /^(FT_|ft_|tt_|cff_|ps_|t1_|af_|sfnt_|pfr_|pcf_|bdf_|gray_|psh_|Ft)/) owner = "FreeType"
      else if (name ~ /^(png_|inflate|deflate|crc32|adler32|z_|zcalloc)/) owner = "libpng, zlib"
      else if (name ~ /^(pcre2_|_pcre2)/) owner = "PCRE2"
      else if (name ~ /^emscripten::|^_embind|^embind/) owner = "embind"
      else if (name ~ /^(std::|__cxx|__cxa|operator new|operator delete|__)/) owner = "C++ and C run time"
      else if (name ~ /^Q|^q[A-Z_]|^Qt|qt_|QtPrivate|QtMetaTypePrivate|QtPrivate/) owner = "Qt, the rest"
      else owner = "other"
      bytes[owner] += size
    } END { for (o in bytes) print o "\t" bytes[o] }' | sort
}
join -t $'\t' -a1 -a2 -e 0 -o 0,1.2,2.2 <(code_by_owner "$named/page/kalvor.wasm") \
  <(code_by_owner "$named/bench/page/bare_window.wasm") |
  awk -F '\t' '{ printf "  %-24s %9d %9d %+9d\n", $1, $2, $3, $2 - $3 }'
say "data (resources and constants): kalvor's resources by file, bytes as compiled in"
# The files of the program's own resources, as rcc was given them.
find "$build"/ui -path '*/.rcc/*.qrc' -exec sed -n 's|.*<file[^>]*>\(.*\)</file>.*|\1|p' {} + | sort -u |
  while read -r file; do printf '  %-40s %9d\n' "$(basename "$file")" "$(stat -c %s "$file")"; done

say "each language's file, fetched when the language is first shown (bytes)"
for file in "$build"/page/kalvor-*.rcc; do
  printf '  %-16s %9d as a file, %9d with gzip\n' "$(basename "$file")" "$(stat -c %s "$file")" \
    "$(gzip -6c "$file" | wc -c)"
done

languages=()
for language in hu uk cs en; do languages+=("kalvor $language=$build/page/kalvor.html?lang=$language"); done
node bench/web_load.mjs "$loads" "kalvor sk=$build/page/kalvor.html?lang=sk" \
  "one label=$build/bench/page/label.html:0,0,255:100" "${languages[@]}"
