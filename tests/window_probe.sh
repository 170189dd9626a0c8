#!/usr/bin/env bash
# Reads Kalvor's main window off a screenshot, for the tests that drive the
# real program (under Xvfb, under Wine, in Chromium). The main window's
# geometry that they press and find comes from its form, where the program
# takes it from; the rows they expect to see are their own (tests/desktop.sh,
# tests/web/checks.mjs).
#
# Usage: window_probe.sh [--ratio K] [--client LEFT,TOP] [--stopwatch] SHOT.png
#   prints, one a line (positions in the shot, rows in the client area):
#     client LEFT TOP         where the client area starts
#     marks Y...              the black rows of the tube left of the ball
#     ball Y                  the ball's top: its first black row in the
#                             tube that is no mark ("ball" alone when none
#                             is black)
#     start X Y               the middle of Start, of Start/Stop and of
#     stopwatch_button X Y    Settings, where a click or a tap presses them
#     settings X Y
#     list X Y W H            the measurement list
#     size W H                the main window's client area
#     stopwatch TEXT          (with --stopwatch) the stopwatch's reading, OCR
#   --client takes the client area from an earlier shot; without it, the
#   upper mark finds it (exit status 1 when there is none).
# Usage: window_probe.sh [--ratio K] --read X,Y,W,H [--psm N] [--chars SET]
#                        [--light-on-dark] [--language L] SHOT.png
#   prints the text that OCR (tesseract) reads in that part of the shot, in
#   tesseract's language L (eng by default; hun, ukr, ces, slk).
#
# K is the shot's device pixels to one pixel of the windows (a browser's
# pixel ratio): positions are in the windows' pixels, the pixels are read
# from the shot taken back to them (each block of device pixels averaged,
# black only where the whole block is), and OCR reads the sharper shot.
# ImageMagick is called by its full path: another "convert" may come first on PATH.
set -euo pipefail

# The main window, in its client area's pixels, read from its form
# (ui/windows/MainWindow.ui): the widgets' places, and the upper mark's row,
# which the tube's frame sets.
root=$(cd "$(dirname "$0")/.." && pwd)
form=$root/ui/windows/MainWindow.ui
rect_of() {  # OBJECT_NAME: prints "X Y W H" of its geometry in the form
  awk -v name="$1" '
    index($0, "name=\"" name "\"") { found = 1 }
    found && /<rect>/ {
      gsub(/<[^>]*>/, " "); $1 = $1; print; exit
    }' "$form"
}
read -r _ _ window_width window_height < <(awk '/<rect>/ { gsub(/<[^>]*>/, " "); $1 = $1; print; exit }' "$form")
number_of() {  # OBJECT_NAME PROPERTY: prints the number the form gives it
  awk -v name="$1" -v property="$2" '
    index($0, "name=\"" name "\"") { found = 1; next }
    found && /<widget / { exit }
    found && index($0, "<property name=\"" property "\"") { wanted = 1 }
    wanted && /<number>/ { gsub(/<[^>]*>/, ""); $1 = $1; print; exit }' "$form"
}
upper_mark=$(number_of tubeFrame upperMarkY)
read -r tube_x tube_y _ _ < <(rect_of tubeFrame)
read -r ball_x _ ball_w _ < <(rect_of ball)
[[ -n $window_height && -n $upper_mark && -n $tube_x && -n $ball_x ]] ||
  { echo "window_probe.sh: cannot read the main window's geometry from $form" >&2; exit 2; }
tube_inside=$((tube_x + 2))          # the tube's frame is 2 pixels wide; the marks show inside it
mark_column=$((tube_x + 10))
ball_column=$((ball_x + ball_w / 2))  # through the middle of the ball
middle_of() {  # OBJECT_NAME: where a click or a tap presses it
  local x y w h
  read -r x y w h < <(rect_of "$1")
  echo "$((x + w / 2)) $((y + h / 2))"
}
read -ra start < <(middle_of startButton)
read -ra stopwatch_button < <(middle_of stopwatchButton)
read -ra settings < <(middle_of settingsButton)
read -ra list < <(rect_of measurementList)
read -ra stopwatch < <(rect_of stopwatchReading)
stopwatch=("${stopwatch[0]}" "${stopwatch[1]}" 150 40)  # with room for more digits

ratio=1 client='' read_part='' psm=7 chars='' light_on_dark='' with_stopwatch='' ocr_language=eng
while (( $# > 1 )); do
  case $1 in
    --ratio) ratio=$2; shift 2 ;;
    --client) client=${2/,/ }; shift 2 ;;
    --stopwatch) with_stopwatch=1; shift ;;
    --read) read_part=${2//,/ }; shift 2 ;;
    --psm) psm=$2; shift 2 ;;
    --chars) chars=$2; shift 2 ;;
    --language) ocr_language=$2; shift 2 ;;
    --light-on-dark) light_on_dark=1; shift ;;
    *) echo "window_probe.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shot=${1:?usage: window_probe.sh [options] SHOT.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# OCR of a part, enlarged and made black on white (light text on a dark
# ground is turned over first).
ocr() {  # X Y W H PSM CHARS LIGHT_ON_DARK
  local k=$ratio
  /usr/bin/convert "$shot" \
    -crop "$(awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v k="$k" \
             'BEGIN { printf "%dx%d+%d+%d", w * k, h * k, x * k, y * k }')" +repage \
    -resize "$(awk -v k="$k" 'BEGIN { print 400 / k }')%" -colorspace Gray -threshold 60% \
    ${7:+-negate} "$work/part.png"
  tesseract "$work/part.png" - -l "$ocr_language" --psm "$5" ${6:+-c "tessedit_char_whitelist=$6"} 2>/dev/null
}

if [[ -n $read_part ]]; then
  # shellcheck disable=SC2086  # four numbers
  ocr $read_part "$psm" "$chars" "$light_on_dark"
  exit
fi

# The black pixels, in the windows' pixels, row by row: "x,y,colour" each.
# At a ratio that is no whole number, a pixel of the windows covers parts of
# several device pixels, and a window stands on whole device pixels: a
# one-pixel mark drawn at that scale is one or two whole device rows, which
# may fall across two pixels of the windows, none of them black as a whole.
# A pixel is then black where a black device pixel is at its middle or next
# to it, so the mark shows in one or both.
size=$(/usr/bin/identify -format "%w %h" "$shot")
scaled=$(awk -v k="$ratio" -v s="$size" 'BEGIN { split(s, n, " "); printf "%dx%d!", n[1] / k + 0.5, n[2] / k + 0.5 }')
if [[ $ratio =~ ^[0-9]+$ ]]; then
  resample=(-scale "$scaled")
else
  resample=(-colorspace Gray -threshold 1% -morphology Erode Square:1 -filter point -resize "$scaled")
fi
/usr/bin/convert "$shot" "${resample[@]}" +transparent black sparse-color:- >"$work/black"

# The upper mark is the first row of 100 black pixels in a row that is a line:
# the pixel above its start is not black, and the client area it gives starts
# inside the shot. A window mapped but not painted yet is black all over, and
# would give a client area above and left of the shot.
awk -v RS=" " -F, -v client="$client" -v height="$window_height" -v upper="$upper_mark" \
    -v inside="$tube_inside" -v tube_top="$tube_y" -v mark_x="$mark_column" -v ball_x="$ball_column" '
  NF >= 2 {
    x = $1 + 0; y = $2 + 0; black[x, y] = 1
    if (client == "") {
      if (y == py && x == px + 1) run++; else { run = 1; sx = x }
      py = y; px = x
      if (run == 100 && !((sx, y - 1) in black) && sx >= inside && y >= upper)
        client = (sx - inside) " " (y - upper)
    }
  }
  END {
    if (client == "") exit 1
    split(client, c, " ")
    print "client", c[1], c[2]
    for (y = 0; y < height; y++) if ((c[1] + mark_x, c[2] + y) in black) { marks = marks " " y; mark[y] = 1 }
    for (y = tube_top; y < height && ball == ""; y++) if (!(y in mark) && (c[1] + ball_x, c[2] + y) in black) ball = " " y
    print "marks" marks
    print "ball" ball
  }' "$work/black" >"$work/found" || { echo "window_probe.sh: no upper mark in $shot" >&2; exit 1; }
cat "$work/found"
read -r _ left top <"$work/found"

at() { echo "$1 $((left + $2)) $((top + $3))" "${@:4}"; }
at start "${start[@]}"
at stopwatch_button "${stopwatch_button[@]}"
at settings "${settings[@]}"
at list "${list[@]}"
echo "size $window_width $window_height"

# The part read has room for more digits, so the unit "s" after the reading
# may fall into it: OCR may read it as a letter (read as a digit it would
# lengthen the number), and what follows the first "s" is left out.
if [[ -n $with_stopwatch ]]; then
  echo "stopwatch $(ocr $((left + stopwatch[0])) $((top + stopwatch[1])) "${stopwatch[@]:2}" 7 0123456789.s "" |
                    tr -d '[:space:]' | sed 's/s.*//')"
fi
