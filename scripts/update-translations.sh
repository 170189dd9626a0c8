#!/usr/bin/env bash
# Brings Kalvor's translation files (ui/language/translations/kalvor_*.ts)
# up to date with the texts in the sources and forms, as Qt Linguist's
# workflow does: new texts come in unfinished, texts gone from the sources
# are dropped. Translate the new ones in Qt Linguist (or by hand), then
# build: the build compiles the files into the program.
# Usage: scripts/update-translations.sh [language...]   (default: all)
# LUPDATE names another lupdate than Debian's (qt6-l10n-tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
languages=("$@")
[[ ${#languages[@]} -gt 0 ]] || languages=(hu uk cs en)

cd "$root"
for language in "${languages[@]}"; do
  # No line numbers: a moved line changes nothing for a translator. The
  # page's own texts (context "Page") are read from their two files.
  "$lupdate" -silent -extensions cpp,h,ui -no-obsolete -locations none -source-language sk -target-language "$language" \
    ui packaging/web/page-texts.js packaging/web/page-static-texts.js -ts "ui/language/translations/kalvor_$language.ts"
done
