#!/usr/bin/env bash
# Checks a shipped copy of the student's guide (navod.html, or navod.<language>.html):
# a standalone page that declares UTF-8 and its language, is valid UTF-8, and
# keeps its letters (none of them turned into the Latin-1 look of UTF-8 read
# twice).
# Usage: packaging/check-guide-page.sh PAGE [LANGUAGE]   (sk by default);
# says what is wrong and exits 1.
set -euo pipefail

[[ $# -eq 1 || $# -eq 2 ]] || { echo "usage: $0 PAGE [sk|hu|uk|cs|en]" >&2; exit 2; }
page=$1
language=${2:-sk}
bad() { echo "check-guide-page: $page: $*" >&2; exit 1; }

# Each language's title, letters, the dialog's title and the settings button.
case $language in
  sk) texts=('<title>Kalvor – Návod' 'Návod na cvičenie' 'guľôčka' 'päťkrát' 'Ďalšie' 'tiažové' 'úlohou'
             'skutočný' 'Stokesovho zákona' 'Zadaj pociatocne hodnoty' 'Nastavenia' 'Start/Stop') ;;
  hu) texts=('<title>Kalvor – Útmutató' 'Add meg a kezdeti értékeket' 'Beállítások' 'sűrűsége' 'Indítás' 'Start/Stop') ;;
  uk) texts=('<title>Kalvor – Інструкція' 'Введіть початкові значення' 'Параметри' 'в’язкість' 'Старт/Стоп') ;;
  cs) texts=('<title>Kalvor – Návod k' 'Zadej počáteční hodnoty' 'Nastavení' 'kulička' 'Start/Stop') ;;
  en) texts=('<title>Kalvor – Student’s guide' 'Enter the starting values' 'Settings' 'Start/Stop') ;;
  *) echo "check-guide-page: unknown language $language" >&2; exit 2 ;;
esac

[[ -s $page ]] || bad "missing or empty"
iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || bad "not valid UTF-8"
for text in '<!DOCTYPE html>' "<html lang=\"$language\">" '<meta charset="utf-8">' "${texts[@]}" \
            'η = η_m / k'; do
  grep -qF -- "$text" "$page" || bad "lacks \"$text\""
done
# "č" read as Latin-1 and written again as UTF-8 becomes "Ä", "š" "Å¡", "ô"
# "Ã´"; Cyrillic read so becomes "Ð" and "Ñ".
if grep -qE 'Ã|Ä|Å|Ð|Ñ' "$page"; then
  bad "has letters encoded twice: $(grep -oE '.{0,20}(Ã|Ä|Å|Ð|Ñ).{0,20}' "$page" | head -3)"
fi
