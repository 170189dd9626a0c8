#!/usr/bin/env bash
# Checks a shipped copy of the student's guide (navod.html, or navod.<language>.html):
# a standalone page that declares UTF-8 and its language, is valid UTF-8, and
# keeps its letters (none of them turned into the Latin-1 look of UTF-8 read
# twice). The Czech page also keeps the no-break spaces of Czech typesetting.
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
  cs) texts=('<title>Kalvor – Návod k' 'Zadejte počáteční hodnoty' 'Nastavení' 'kulička' 'Start/Stop') ;;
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

# Czech typesetting keeps a one-letter preposition or conjunction on the line
# of the word after it, a number on the line of its unit, and a number's
# groups of digits together ("10 000"): the page has a no-break space there,
# never an ordinary one or a line break. Only the body's text counts: the
# lines of a preformatted block and the code spans are left out, and the
# page is read as a browser lays it out, its line breaks as blanks.
if [[ $language == cs ]]; then
  text=$(sed -n '/<body>/,$p' "$page" | sed -e '/<pre[ >]/,/<\/pre>/d' -e 's/<code>[^<]*<\/code>/CODE/g' | tr '\n' ' ')
  nbsp=$'\xc2\xa0'  # U+00A0, or the entity &nbsp;
  [[ $text == *'&nbsp;'* || $text == *"$nbsp"* ]] || bad "has no no-break space at all"
  rules=("(^|[ (>]|&nbsp;|$nbsp|„)[KkSsVvZzOoUuAaIi] "
         "[0-9] (mm|cm|ms|m/s²|m/s|m|s|kg/m³|Pa·s|%)([ .,;:)<]|&nbsp;|$nbsp)"
         '[0-9] [0-9]{3}([^0-9]|$)')
  for rule in "${rules[@]}"; do
    if grep -qE -- "$rule" <<<"$text"; then
      bad "has an ordinary space where Czech keeps a no-break one: $(grep -oE -- ".{0,16}($rule)" <<<"$text" | head -3 | tr '\n' '|')"
    fi
  done
fi
