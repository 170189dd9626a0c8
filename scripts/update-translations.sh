#!/usr/bin/env bash
# Brings Kalvor's translation files (ui/language/translations/kalvor_*.ts)
# up to date with the texts in the sources and forms, as Qt Linguist's
# workflow does: new texts come in unfinished, texts gone from the sources
# are dropped. Translate the new ones in Qt Linguist (or by hand), then
# build: the build compiles the files into the program.
# It builds Qt's lupdate targets of the build folder (ui/language/
# CMakeLists.txt): update_translations for every language, or
# kalvor_translation_<language>_lupdate for one; the same by hand:
#   cmake --build build/default --target update_translations
# Usage: scripts/update-translations.sh [language...]   (default: all)
# KALVOR_BUILD_DIR names another build folder than build/default (configured
# by the preset default when it is not yet).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVOR_BUILD_DIR:-$root/build/default}

cd "$root"
[[ -f $build/CMakeCache.txt ]] || cmake --preset default -B "$build"
targets=()
for language in "$@"; do
  targets+=("kalvor_translation_${language}_lupdate")
done
[[ ${#targets[@]} -gt 0 ]] || targets=(update_translations)
cmake --build "$build" --target "${targets[@]}"
