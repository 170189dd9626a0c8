# Turns the Markdown of INPUT into the standalone page OUTPUT with CMARK
# (cmark-gfm): tables on, raw HTML left out (the marker comments that the
# guide tests look for do not belong on the page). LANG is the guide's
# language (sk, hu, uk, cs, en), the page's lang attribute, by which a
# screen reader picks its voice.
# Usage: cmake -DCMARK=... -DINPUT=... -DOUTPUT=... -DLANG=... -P render-page.cmake
cmake_minimum_required(VERSION 3.25)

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

# Czech typesetting keeps a one-letter preposition or conjunction (k, s, v, z,
# o, u, a, i) on the line of the word after it, a number on the line of its
# unit ("20 %", "9,81 m/s²") and a number's groups of digits together
# ("10 000"): the Czech page has no-break spaces there, so that the guide's
# Markdown keeps ordinary ones. Only the text changes: tags, code spans and
# preformatted blocks keep their spaces.
function(no_break_spaces_cs text_variable)
  set(nbsp "&nbsp;")
  set(rest "${${text_variable}}")
  set(done "")
  while(NOT rest STREQUAL "")
    # The text up to the next tag.
    string(FIND "${rest}" "<" at)
    if(at EQUAL -1)
      string(LENGTH "${rest}" at)
    endif()
    string(SUBSTRING "${rest}" 0 ${at} text)
    string(SUBSTRING "${rest}" ${at} -1 rest)
    # Until nothing changes: a match takes the blank after it, so "a v" and
    # "10 000 000" need a second pass.
    set(before "")
    while(NOT text STREQUAL before)
      set(before "${text}")
      string(REGEX REPLACE "(^|[ \n(]|&nbsp;|„)([KkSsVvZzOoUuAaIi])[ \n]+" "\\1\\2${nbsp}" text "${text}")
      string(REGEX REPLACE "([0-9])[ \n]+(mm|cm|ms|m/s²|m/s|m|s|kg/m³|Pa·s|%)([ \n.,;:)]|&nbsp;|$)"
             "\\1${nbsp}\\2\\3" text "${text}")
      string(REGEX REPLACE "([0-9]) ([0-9][0-9][0-9])([^0-9]|$)" "\\1${nbsp}\\2\\3" text "${text}")
    endwhile()
    string(APPEND done "${text}")
    if(rest STREQUAL "")
      break()
    endif()
    # Then the tag, or a code span or a preformatted block to its end.
    if(rest MATCHES "^<(pre|code)[ >]")
      set(end "</${CMAKE_MATCH_1}>")
    else()
      set(end ">")
    endif()
    string(FIND "${rest}" "${end}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${INPUT}: the page's HTML has no ${end} after: ${rest}")
    endif()
    string(LENGTH "${end}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" 0 ${at} markup)
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(APPEND done "${markup}")
  endwhile()
  set(${text_variable} "${done}" PARENT_SCOPE)
endfunction()
if(LANG STREQUAL "cs")
  no_break_spaces_cs(body)
endif()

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
