# Writes a header with the values a form's controls start with, read from
# the form itself, so that a window can give them before it builds the form:
#   cmake -DFORM=SettingsDialog.ui -DOUTPUT=SettingsDialogValues.h
#         -DNAMESPACE=SettingsDialogForm -DCONTROLS=diameterEdit,distanceSpin
#         -P form_values.cmake
# Each control named in CONTROLS (separated by commas) gives its "value" (a
# number: an int) or its "text" (a string: UTF-8 text), whichever the form
# sets; a control that the form lacks, or that sets neither, stops the build.
foreach(variable FORM OUTPUT NAMESPACE CONTROLS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "form_values.cmake: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "," ";" CONTROLS "${CONTROLS}")
file(READ "${FORM}" form)
get_filename_component(form_name "${FORM}" NAME)
set(lines "")
foreach(control IN LISTS CONTROLS)
  # The control's own properties: from its opening tag to the first tag that
  # opens or closes a widget after it.
  string(FIND "${form}" "name=\"${control}\">" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "form_values.cmake: ${form_name} has no control ${control}")
  endif()
  string(SUBSTRING "${form}" ${start} -1 own)
  foreach(end "<widget " "</widget>")
    string(FIND "${own}" "${end}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${own}" 0 ${at} own)
    endif()
  endforeach()
  if(own MATCHES "<property name=\"value\">[ \t\r\n]*<number>(-?[0-9]+)</number>")
    string(APPEND lines "inline constexpr int ${control} = ${CMAKE_MATCH_1};\n")
  elseif(own MATCHES "<property name=\"text\">[ \t\r\n]*<string[^>]*>([^<]*)</string>")
    set(text "${CMAKE_MATCH_1}")
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    # As a C++ string: its backslashes and quotes escaped.
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(APPEND lines "inline constexpr char ${control}[] = \"${text}\";\n")
  else()
    message(FATAL_ERROR "form_values.cmake: ${control} in ${form_name} sets neither a value nor a text")
  endif()
endforeach()

set(header "// Made by cmake/form_values.cmake from ${form_name}: the values its\n")
string(APPEND header "// controls start with. Do not edit: edit the form.\n")
string(APPEND header "#pragma once\n\nnamespace ${NAMESPACE} {\n${lines}}  // namespace ${NAMESPACE}\n")
# Written only when it changes, so that what includes it is not rebuilt.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL header)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${header}")
