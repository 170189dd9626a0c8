# The page for web browsers: ${CMAKE_BINARY_DIR}/page/ holds kalvor.html,
# kalvor.js and kalvor.wasm, the icon, the web app manifest, the
# service worker and the notices, and nothing else, so that any static web
# server can serve the folder. The target kalvor (ui/) writes its output
# there.
set(KALVOR_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(kalvor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KALVOR_PAGE_DIR})
# The page names the version's source archive and starts the program with our
# own loader (loader.js, written into it): Qt's loader runs kalvor.js's text
# with eval(), which the page's content security policy does not allow.
# KALVOR_PAGE_TEMPLATE is the page with its policy still to be written, from
# which the page in one file is made too; KALVOR_PAGE_HTML the served page,
# its policy written for the scripts in it.
file(READ ${CMAKE_CURRENT_LIST_DIR}/loader.js KALVOR_LOADER)
# Writes `content` to `file` only when it differs: what depends on the file
# is built again only when it changed.
function(kalvor_write_if_changed file content)
  set(written "")
  if(EXISTS ${file})
    file(READ ${file} written)
  endif()
  if(NOT written STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
endfunction()
# The page's own texts speak the program's languages (page-texts.js): the
# translations of their context "Page" in Kalvor's translation files
# (ui/language) are written into them, and they into the page's first
# script, so that the page speaks from its first text. The page's languages
# are the program's (ui/language/languages.tsv), written in with them, and
# so is what ends a browser's language and begins its region (LanguageList.h
# has the same for the program).
include(${CMAKE_CURRENT_LIST_DIR}/page-texts.cmake)
kalvor_languages()
kalvor_page_translations(_translations ${KALVOR_TS_FILES})
list(TRANSFORM KALVOR_LANGUAGES REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE _page_languages)
list(JOIN _page_languages ", " _page_languages)
file(READ ${CMAKE_CURRENT_LIST_DIR}/page-texts.js KALVOR_PAGE_TEXTS)
# Writes `content` in place of page-texts.js's `marker`.
function(_kalvor_write_in marker content)
  string(FIND "${KALVOR_PAGE_TEXTS}" "${marker}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "page-texts.js has no ${marker}")
  endif()
  string(REPLACE "${marker}" "${content}" KALVOR_PAGE_TEXTS "${KALVOR_PAGE_TEXTS}")
  set(KALVOR_PAGE_TEXTS "${KALVOR_PAGE_TEXTS}" PARENT_SCOPE)
endfunction()
_kalvor_write_in("{/*KALVOR_PAGE_TRANSLATIONS*/}" "{${_translations}}")
_kalvor_write_in("[/*KALVOR_PAGE_LANGUAGES*/]" "[${_page_languages}]")
_kalvor_write_in("\"\"/*KALVOR_PAGE_REGION_SEPARATORS*/" "\"${KALVOR_REGION_SEPARATORS}\"")
# The translators' comments (//:) are in the translation files already.
string(REGEX REPLACE "\n *//:[^\n]*" "" KALVOR_PAGE_TEXTS "${KALVOR_PAGE_TEXTS}")
# What the page says without JavaScript, and the manifest's name and
# description, in every language at once: no script picks one there.
set(KALVOR_NOSCRIPT "")
set(_manifest_translations "")
foreach(_code IN LISTS KALVOR_LANGUAGES)
  if(_code STREQUAL KALVOR_SOURCE_LANGUAGE)
    set(_ts sk)
  else()
    set(_ts ${PROJECT_SOURCE_DIR}/ui/language/translations/kalvor_${_code}.ts)
  endif()
  kalvor_page_text(_text ${_ts} "Kalvor potrebuje zapnutý JavaScript.")
  string(REPLACE "&" "&amp;" _text "${_text}")
  string(REPLACE "<" "&lt;" _text "${_text}")
  string(APPEND KALVOR_NOSCRIPT "<p lang=\"${_code}\">${_text}</p>")
  if(NOT _code STREQUAL KALVOR_SOURCE_LANGUAGE)
    kalvor_page_text(_name ${_ts} "Kalvor – meranie viskozity kvapaliny")
    kalvor_page_text(_description ${_ts} "Meranie viskozity kvapaliny metódou padajúcej guľôčky")
    foreach(_field _name _description)
      string(REPLACE "\\" "\\\\" ${_field} "${${_field}}")
      string(REPLACE "\"" "\\\"" ${_field} "${${_field}}")
    endforeach()
    if(NOT _manifest_translations STREQUAL "")
      string(APPEND _manifest_translations ",\n")
    endif()
    string(APPEND _manifest_translations
      "    \"${_code}\": { \"name\": \"${_name}\", \"short_name\": \"Kalvor\", \"description\": \"${_description}\" }")
  endif()
endforeach()
# The web app manifest: Slovak, with each other language's name and
# description in its "translations" member, which browsers that know it
# show in the user's language.
set(KALVOR_MANIFEST_TRANSLATIONS "${_manifest_translations}")
set(KALVOR_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kalvor.webmanifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kalvor.webmanifest.in ${KALVOR_MANIFEST} @ONLY)
set(KALVOR_PAGE_TEMPLATE ${CMAKE_CURRENT_BINARY_DIR}/kalvor-template.html)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kalvor.html ${KALVOR_PAGE_TEMPLATE} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/loader.js
  ${CMAKE_CURRENT_LIST_DIR}/kalvor.webmanifest.in
  ${CMAKE_CURRENT_LIST_DIR}/page-texts.js ${CMAKE_CURRENT_LIST_DIR}/page-texts.cmake ${KALVOR_TS_FILES}
  ${KALVOR_LANGUAGE_LIST})
include(${CMAKE_CURRENT_LIST_DIR}/policy.cmake)
file(READ ${KALVOR_PAGE_TEMPLATE} _page)
kalvor_page_policy(_page SERVED)
set(KALVOR_PAGE_HTML ${CMAKE_CURRENT_BINARY_DIR}/kalvor.html)
kalvor_write_if_changed(${KALVOR_PAGE_HTML} "${_page}")
# Qt writes its own sample page, loader and logo beside the program whenever
# CMake runs; the program's page replaces them at every build, with its web app
# manifest and the source it was built from.
add_custom_target(kalvor_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${KALVOR_PAGE_HTML} ${KALVOR_PAGE_DIR}/kalvor.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KALVOR_SOURCE_ARCHIVE} ${KALVOR_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${KALVOR_MANIFEST} ${KALVOR_PAGE_DIR}/kalvor.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${KALVOR_APP_ID}.svg
          ${KALVOR_PAGE_DIR}/kalvor.svg
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KALVOR_PAGE_DIR}/qtlogo.svg ${KALVOR_PAGE_DIR}/qtloader.js
  COMMENT "Putting the page's own kalvor.html, manifest, icon and source beside kalvor.wasm"
  VERBATIM)
add_dependencies(kalvor_page kalvor kalvor_source_archive)
# The icon at the sizes that browsers ask a web app for, besides the SVG.
find_program(KALVOR_RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(_icons "")
foreach(_size 192 512)
  add_custom_command(OUTPUT ${KALVOR_PAGE_DIR}/kalvor-${_size}.png
    COMMAND ${KALVOR_RSVG_CONVERT} -w ${_size} -h ${_size}
            -o ${KALVOR_PAGE_DIR}/kalvor-${_size}.png ${PROJECT_SOURCE_DIR}/packaging/${KALVOR_APP_ID}.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${KALVOR_APP_ID}.svg
    VERBATIM)
  list(APPEND _icons ${KALVOR_PAGE_DIR}/kalvor-${_size}.png)
endforeach()
add_custom_target(kalvor_page_icons ALL DEPENDS ${_icons})
add_dependencies(kalvor_page_icons kalvor)
# The notices of what the page holds besides Kalvor (Qt, the code Qt
# compiles in, the fonts, Emscripten's run time), read from the Qt it was
# built against: in the page's folder, and inside the page in one file.
set(KALVOR_NOTICES ${KALVOR_PAGE_DIR}/licencie.txt)
include(${PROJECT_SOURCE_DIR}/packaging/notices/notices.cmake)
kalvor_notices(web ${KALVOR_NOTICES})
add_dependencies(kalvor_notices kalvor)

# The languages beside Slovak, each in its file, fetched when it is shown.
include(${CMAKE_CURRENT_LIST_DIR}/languages.cmake)
kalvor_language_files(_language_files ${KALVOR_PAGE_DIR})
add_dependencies(kalvor_language_files kalvor)

# The service worker that keeps the page's files for use offline, its cache
# named by their digest. Written after every file it keeps. The source
# archive is not kept: every first visit would download it. The languages'
# files are kept once the page has fetched them: a student keeps offline the
# languages shown, and downloads no other.
set(_kept kalvor.html kalvor.js kalvor.wasm kalvor.svg kalvor.webmanifest
    kalvor-192.png kalvor-512.png licencie.txt)
set(_kept_when_fetched "")
foreach(_file IN LISTS _language_files)
  get_filename_component(_name ${_file} NAME)
  list(APPEND _kept_when_fetched ${_name})
endforeach()
add_custom_target(kalvor_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${KALVOR_PAGE_DIR} "-DFILES=${_kept}"
          "-DFETCHED=${_kept_when_fetched}"
          -DIN=${CMAKE_CURRENT_LIST_DIR}/service-worker.js.in
          -DOUT=${KALVOR_PAGE_DIR}/service-worker.js
          -P ${CMAKE_CURRENT_LIST_DIR}/service-worker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_dependencies(kalvor_service_worker kalvor kalvor_page kalvor_page_icons kalvor_notices
  kalvor_language_files)

# The page in one file, kalvor-<version>.html beside the page's folder, for
# teachers who hand it out as a file: the same program linked with its
# WebAssembly inside its JavaScript, written into the page with the same
# loader, fetching nothing: a browser refuses to fetch for a page opened from
# a local file.
kalvor_add_program(kalvor_one_file)
target_link_options(kalvor_one_file PRIVATE "SHELL:-s SINGLE_FILE=1")
set_target_properties(kalvor_one_file PROPERTIES OUTPUT_NAME kalvor
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/one-file)
set(KALVOR_ONE_FILE ${CMAKE_BINARY_DIR}/kalvor-${PROJECT_VERSION}.html)
add_custom_command(OUTPUT ${KALVOR_ONE_FILE}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${KALVOR_PAGE_TEMPLATE}
          -DPROGRAM=$<TARGET_FILE:kalvor_one_file>
          -DLOADER=${CMAKE_CURRENT_LIST_DIR}/loader.js
          -DICON=${PROJECT_SOURCE_DIR}/packaging/${KALVOR_APP_ID}.svg
          -DNOTICES=${KALVOR_NOTICES} -DSOURCE=${KALVOR_SOURCE_ARCHIVE}
          "-DLANGUAGE_FILES=${_language_files}"
          -DOUT=${KALVOR_ONE_FILE} -P ${CMAKE_CURRENT_LIST_DIR}/one-file.cmake
  DEPENDS kalvor_one_file ${KALVOR_PAGE_TEMPLATE} ${KALVOR_SOURCE_ARCHIVE} ${_language_files}
          ${CMAKE_CURRENT_LIST_DIR}/loader.js ${CMAKE_CURRENT_LIST_DIR}/one-file.cmake
          ${CMAKE_CURRENT_LIST_DIR}/policy.cmake ${CMAKE_CURRENT_LIST_DIR}/digest.cmake
          ${PROJECT_SOURCE_DIR}/packaging/${KALVOR_APP_ID}.svg ${KALVOR_NOTICES}
  COMMENT "Writing the page in one file, kalvor-${PROJECT_VERSION}.html"
  VERBATIM)
add_custom_target(kalvor_one_file_page ALL DEPENDS ${KALVOR_ONE_FILE})
add_dependencies(kalvor_one_file_page kalvor_language_files)
