# A platform's files, the same way in every folder of ui/, as qtbase lays
# out its own: a concept's header, the source every platform shares, and
# beside them the files of one platform, named by its suffix:
#   _unix     Linux (and any desktop other than Windows)
#   _win      Windows
#   _wasm     web browsers (Qt for WebAssembly), JavaScript included
#   _desktop  both desktops, Linux and Windows
# KALVOR_PLATFORMS lists the suffixes of the platform being built for.
#
#   kalvor_platform_sources(<target> <suffix>
#     [SOURCES <file>...]             each named <Concept>_<suffix>.<ext>
#     [JS_LIBRARIES <file>...]        the page side, kalvor_js_library()
#     [LIBRARIES <library>...]        linked privately
#     [INCLUDE_DIRECTORIES <dir>...]  private)
# adds them to <target> when <suffix> is among KALVOR_PLATFORMS, and
# nothing otherwise.
if(WIN32)
  set(KALVOR_PLATFORMS win desktop)
elseif(EMSCRIPTEN)
  set(KALVOR_PLATFORMS wasm)
else()
  set(KALVOR_PLATFORMS unix desktop)
endif()

function(kalvor_platform_sources target suffix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;JS_LIBRARIES;LIBRARIES;INCLUDE_DIRECTORIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT suffix MATCHES "^(unix|win|wasm|desktop)$")
    message(FATAL_ERROR "kalvor_platform_sources(${target} ${suffix} ${ARGN}): "
                        "a suffix of unix, win, wasm, desktop, then SOURCES, JS_LIBRARIES, LIBRARIES, INCLUDE_DIRECTORIES")
  endif()
  foreach(_file IN LISTS arg_SOURCES arg_JS_LIBRARIES)
    if(NOT _file MATCHES "_${suffix}\\.[a-z]+$")
      message(FATAL_ERROR "${_file} is named for another platform than ${suffix} (<Concept>_${suffix}.<ext>)")
    endif()
  endforeach()
  if(NOT suffix IN_LIST KALVOR_PLATFORMS)
    return()
  endif()
  if(arg_SOURCES)
    target_sources(${target} PRIVATE ${arg_SOURCES})
  endif()
  foreach(_file IN LISTS arg_JS_LIBRARIES)
    kalvor_js_library(${target} ${_file})
  endforeach()
  if(arg_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  endif()
  if(arg_INCLUDE_DIRECTORIES)
    target_include_directories(${target} PRIVATE ${arg_INCLUDE_DIRECTORIES})
  endif()
endfunction()
