# Turns the Markdown of INPUT into the standalone page OUTPUT with CMARK
# (cmark-gfm): tables on, raw HTML left out (the marker comments that the
# guide tests look for do not belong on the page). LANG is the guide's
# language (sk, hu, uk, cs, en), the page's lang attribute, by which a
# screen reader picks its voice.
# Usage: cmake -DCMARK=... -DINPUT=... -DOUTPUT=... -DLANG=... -P render-page.cmake

if(NOT LANG MATCHES "^[a-z][a-z]$")
  message(FATAL_ERROR "render-page.cmake needs LANG, the guide's language as two letters (sk, hu, ...): got \"${LANG}\"")
endif()

execute_process(
  COMMAND ${CMARK} --extension table --to html ${INPUT}
  OUTPUT_VARIABLE body
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CMARK} failed on ${INPUT}: ${errors}")
endif()
# Safe mode leaves a comment in place of each marker; the page needs none.
string(REPLACE "<!-- raw HTML omitted -->\n" "" body "${body}")
# The page's title is the guide's first heading.
if(NOT body MATCHES "<h1>([^<]*)</h1>")
  message(FATAL_ERROR "${INPUT} has no first-level heading for the page's title")
endif()
set(title "Kalvor – ${CMAKE_MATCH_1}")

# The blank table is meant to be printed and filled in by hand: ruled cells,
# rows tall enough for handwriting.
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"${LANG}\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { font-family: sans-serif; line-height: 1.5; max-width: 50em; margin: 0 auto; padding: 1em; color: #111; }
h1 { font-size: 1.6em; }
code, pre { font-family: monospace; }
pre { background: #f4f4f4; padding: 0.6em 0.8em; overflow-x: auto; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #888; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
td:empty { height: 1.8em; min-width: 4em; }
@media print { body { max-width: none; } pre { background: none; border: 1px solid #ccc; } }
</style>
</head>
<body>
${body}</body>
</html>
")
