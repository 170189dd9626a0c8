#!/usr/bin/env bash
# Checks a shipped copy of the student's guide (navod.html): a standalone page
# that declares UTF-8 and Slovak, is valid UTF-8, and keeps its Slovak letters
# (none of them turned into the Latin-1 look of UTF-8 read twice).
# Usage: packaging/check-guide-page.sh PAGE; says what is wrong and exits 1.
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: $0 PAGE" >&2; exit 2; }
page=$1
bad() { echo "check-guide-page: $page: $*" >&2; exit 1; }

[[ -s $page ]] || bad "missing or empty"
iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || bad "not valid UTF-8"
for text in '<!DOCTYPE html>' '<html lang="sk">' '<meta charset="utf-8">' '<title>Kalvor – Návod' \
            'Návod na cvičenie' 'guľôčka' 'päťkrát' 'Ďalšie' 'tiažové' 'úlohou' 'skutočný' \
            'Stokesovho zákona' 'Zadaj pociatocne hodnoty' \
            'Nastavenia' 'Start/Stop' 'η = η_m / k'; do
  grep -qF -- "$text" "$page" || bad "lacks \"$text\""
done
# "č" read as Latin-1 and written again as UTF-8 becomes "Ä", "š" "Å¡", "ô" "Ã´".
if grep -qE 'Ã|Ä|Å' "$page"; then bad "has letters encoded twice: $(grep -oE '.{0,20}(Ã|Ä|Å).{0,20}' "$page" | head -3)"; fi
