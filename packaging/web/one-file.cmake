# Writes the page in one file: kalvor.html with the program (kalvor.js built
# with the WebAssembly inside) written into it beside the loader, the icon as a data URL, the notices in the licences' dialog
# (#licences) and the source archive as base64 (#source-archive), which the dialog
# offers for download, each language's file as base64 (#kalvor-language-<language>),
# which the page takes from there instead of fetching it, without the web app manifest and the service worker
# of the served page, and its content security policy allowing no request at
# all. Nothing in it refers to another file.
#   cmake -DPAGE=kalvor-template.html -DPROGRAM=kalvor.js -DLOADER=loader.js
#         -DICON=kalvor.svg -DNOTICES=licencie.txt
#         -DSOURCE=kalvor-<version>-source.tar.gz
#         -DLANGUAGE_FILES="kalvor-hu.rcc;..." -DOUT=kalvor-<version>.html
#         -P one-file.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${PAGE} page)
string(FIND "${page}" "    <!-- loader:" start)
string(FIND "${page}" "    <!-- /loader -->\n" end)
if(start EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no part marked <!-- loader: ... <!-- /loader -->")
endif()
string(SUBSTRING "${page}" 0 ${start} head)
math(EXPR tail_start "${end} + 21")
string(SUBSTRING "${page}" ${tail_start} -1 tail)

# The icon as a data URL, its few special characters escaped.
file(READ ${ICON} icon)
foreach(pair "%;%25" "#;%23" "\";%22" "<;%3C" ">;%3E" "\n;%0A")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" icon "${icon}")
endforeach()
string(REPLACE "\"kalvor.svg\"" "\"data:image/svg+xml,${icon}\"" head "${head}")
# A file opened from a disk is no installable web app: no manifest.
string(REGEX REPLACE "[ ]*<link rel=\"manifest\"[^>]*>\n" "" head "${head}")

# The notices as text inside the page, in the licences' dialog.
file(READ ${NOTICES} notices)
string(REPLACE "&" "&amp;" notices "${notices}")
string(REPLACE "<" "&lt;" notices "${notices}")
string(REPLACE ">" "&gt;" notices "${notices}")
set(empty "<pre id=\"licences\" tabindex=\"0\" aria-label=\"Licencie\"></pre>")
string(FIND "${head}" "${empty}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no empty ${empty} for the notices")
endif()
string(REPLACE "${empty}" "<pre id=\"licences\" tabindex=\"0\" aria-label=\"Licencie\">${notices}</pre>" head "${head}")

# The source archive as base64 in a data block, which no browser runs.
execute_process(COMMAND base64 -w 0 ${SOURCE} OUTPUT_VARIABLE source RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${SOURCE}")
endif()
string(REPLACE "  </body>" "    <script type=\"application/gzip\" id=\"source-archive\">${source}</script>\n  </body>" tail "${tail}")

# Each language's file as base64 in a data block at the body's start, before
# the page's first script, which looks for them; read only when the language
# is shown.
set(blocks "")
foreach(file IN LISTS LANGUAGE_FILES)
  if(NOT file MATCHES "kalvor-([a-z]+)\\.rcc$")
    message(FATAL_ERROR "${file} is not a language's file")
  endif()
  set(language ${CMAKE_MATCH_1})
  execute_process(COMMAND base64 -w 0 ${file} OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not read ${file}")
  endif()
  string(APPEND blocks "    <script type=\"application/octet-stream\" id=\"kalvor-language-${language}\">${packed}</script>\n")
endforeach()
string(FIND "${head}" "  <body>\n" body)
if(body EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no <body> line")
endif()
string(REPLACE "  <body>\n" "  <body>\n${blocks}" head "${head}")

file(READ ${PROGRAM} program)
file(READ ${LOADER} loader)
# Inside a script element nothing may close it early.
foreach(script program loader)
  string(TOLOWER "${${script}}" lower)
  string(FIND "${lower}" "</script" closes)
  if(NOT closes EQUAL -1)
    message(FATAL_ERROR "${script} holds </script and cannot be written into the page")
  endif()
endforeach()

set(page "${head}    <script>\n${program}\n    </script>\n    <script>\n${loader}    </script>\n${tail}")
include(${CMAKE_CURRENT_LIST_DIR}/policy.cmake)
kalvor_page_policy(page ONE_FILE)
file(WRITE ${OUT}.partial "${page}")
file(RENAME ${OUT}.partial ${OUT})
