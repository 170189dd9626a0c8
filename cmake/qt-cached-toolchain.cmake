# The toolchain of the presets "windows" and "web": the cached Qt's own
# qt.toolchain.cmake, which loads the compiler's toolchain in turn (MinGW-w64's
# cmake/mingw-w64-x86_64.cmake, or Emscripten's). The preset names the
# platform in KALVOR_QT_PLATFORM; scripts/build-windows.sh or
# scripts/build-web.sh builds or finds that Qt and passes its folder in
# KALVOR_QT_WINDOWS or KALVOR_QT_WEB. The folder is kept in the cache, so that
# a build started later without the variable (ninja re-running CMake) still
# finds that Qt, and handed to try_compile's projects, which get a cache of
# their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KALVOR_QT_PLATFORM)
string(TOUPPER "KALVOR_QT_${KALVOR_QT_PLATFORM}" _kalvor_qt_variable)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${_kalvor_qt_variable})
set(_kalvor_build_script "scripts/build-${KALVOR_QT_PLATFORM}.sh")
if(NOT ${_kalvor_qt_variable})
  if("$ENV{${_kalvor_qt_variable}}" STREQUAL "")
    message(FATAL_ERROR
      "${_kalvor_qt_variable} is not set. The preset \"${KALVOR_QT_PLATFORM}\" builds "
      "against a cached Qt, and ${_kalvor_build_script} sets ${_kalvor_qt_variable} "
      "(building that Qt first when it is not cached yet) before it runs this "
      "preset: run ${_kalvor_build_script}. By hand, set ${_kalvor_qt_variable} to "
      "the folder that qt/${KALVOR_QT_PLATFORM}.sh prints.")
  endif()
  set(${_kalvor_qt_variable} "$ENV{${_kalvor_qt_variable}}" CACHE PATH
      "The cached Qt (from ${_kalvor_build_script})")
endif()
set(_kalvor_qt_toolchain "${${_kalvor_qt_variable}}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${_kalvor_qt_toolchain}")
  message(FATAL_ERROR
    "${_kalvor_qt_variable} is ${${_kalvor_qt_variable}}, which holds no Qt "
    "(no ${_kalvor_qt_toolchain}). Run ${_kalvor_build_script}, which builds or finds "
    "the cached Qt and sets ${_kalvor_qt_variable}.")
endif()
include("${_kalvor_qt_toolchain}")
