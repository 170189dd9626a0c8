# The page's own texts in the program's languages (page-texts.js): the
# translations of the context "Page" of Kalvor's translation files, as the
# members of a JavaScript object that the page carries written into its
# script, one a language:
#   "hu":{"<Slovak text>":"<its translation>",...},"uk":{...},...
#   kalvor_page_translations(<out variable> <kalvor_xx.ts>...)
# A file's language is its TS element's. A text whose translation is empty,
# unfinished or obsolete is left out, and the page shows it in Slovak
# (ui-translation-files fails on any such text). The strings are escaped
# for a script in a page: no "<" (so no </script>), quotes and backslashes
# escaped.

# The text of an XML element's content, its entities read back.
function(_kalvor_xml_text out text)
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  if(text MATCHES "&#")
    message(FATAL_ERROR "a page's text holds a character reference, which the page does not read: ${text}")
  endif()
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A JavaScript string literal of `text`.
function(_kalvor_js_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "<" "\\u003c" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(kalvor_page_translations out)
  set(table "")
  foreach(ts IN LISTS ARGN)
    file(READ ${ts} xml)
    if(NOT xml MATCHES "<TS [^>]* language=\"([A-Za-z_]+)\"")
      message(FATAL_ERROR "${ts} names no language")
    endif()
    set(language ${CMAKE_MATCH_1})
    # The context "Page": from its name to the context's end.
    string(FIND "${xml}" "<name>Page</name>" start)
    # Written by hand, not as CMake lists: the texts may hold their ";".
    set(object "")
    if(NOT start EQUAL -1)
      string(SUBSTRING "${xml}" ${start} -1 rest)
      string(FIND "${rest}" "</context>" end)
      string(SUBSTRING "${rest}" 0 ${end} rest)
      string(REGEX MATCHALL "<message[ >]" messages "${rest}")
      list(LENGTH messages expected)
      set(read 0)
      # One message a turn: its source, any comments, its translation.
      set(message_pattern "<source>([^<]*)</source>(\n *<(extra|translator)?comment>[^<]*</(extra|translator)?comment>)*\n *<translation( type=\"([a-z]+)\")?>([^<]*)</translation>")
      while(rest MATCHES "${message_pattern}")
        set(whole "${CMAKE_MATCH_0}")
        set(source "${CMAKE_MATCH_1}")
        set(kind "${CMAKE_MATCH_6}")
        set(translation "${CMAKE_MATCH_7}")
        math(EXPR read "${read} + 1")
        string(FIND "${rest}" "${whole}" at)
        string(LENGTH "${whole}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
        if(kind STREQUAL "" AND NOT translation STREQUAL "")
          _kalvor_xml_text(source "${source}")
          _kalvor_xml_text(translation "${translation}")
          _kalvor_js_string(source "${source}")
          _kalvor_js_string(translation "${translation}")
          if(NOT object STREQUAL "")
            string(APPEND object ",")
          endif()
          string(APPEND object "${source}:${translation}")
        endif()
      endwhile()
      if(NOT read EQUAL expected)
        message(FATAL_ERROR "${ts}: read ${read} of the ${expected} texts of the context \"Page\" "
                            "(one in plural forms, or written as page-texts.cmake does not read it)")
      endif()
    endif()
    if(NOT table STREQUAL "")
      string(APPEND table ",")
    endif()
    string(APPEND table "\"${language}\":{${object}}")
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()
