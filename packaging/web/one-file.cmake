# Writes the page in one file: kalvor.html with the program (kalvor.js built
# with the WebAssembly inside) written into it beside the loader, the icon as a data URL, the notices in the licences' dialog
# (#licencie) and the source archive as base64 (#zdroj), which the dialog
# offers for download, without the web app manifest and the service worker
# of the served page, and its content security policy allowing no request at
# all. Nothing in it refers to another file.
#   cmake -DPAGE=kalvor-template.html -DPROGRAM=kalvor.js -DLOADER=loader.js
#         -DICON=kalvor.svg -DNOTICES=licencie.txt
#         -DSOURCE=kalvor-<version>-source.tar.gz -DOUT=kalvor-<version>.html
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
set(empty "<pre id=\"licencie\" tabindex=\"0\" aria-label=\"Licencie\"></pre>")
string(FIND "${head}" "${empty}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no empty ${empty} for the notices")
endif()
string(REPLACE "${empty}" "<pre id=\"licencie\" tabindex=\"0\" aria-label=\"Licencie\">${notices}</pre>" head "${head}")

# The source archive as base64 in a data block, which no browser runs.
execute_process(COMMAND base64 -w 0 ${SOURCE} OUTPUT_VARIABLE source RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${SOURCE}")
endif()
string(REPLACE "  </body>" "    <script type=\"application/gzip\" id=\"zdroj\">${source}</script>\n  </body>" tail "${tail}")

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
