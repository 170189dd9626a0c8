# The toolchain of the preset "windows": the cached Qt for Windows' own
# qt.toolchain.cmake, which loads cmake/mingw-w64-x86_64.cmake in turn.
# scripts/build-windows.sh builds or finds that Qt and passes its folder in
# KALVOR_QT_WINDOWS. The folder is kept in the cache, so that a build started
# later without the variable (ninja re-running CMake) still finds that Qt, and
# handed to try_compile's projects, which get a cache of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KALVOR_QT_WINDOWS)
if(NOT KALVOR_QT_WINDOWS)
  if("$ENV{KALVOR_QT_WINDOWS}" STREQUAL "")
    message(FATAL_ERROR
      "KALVOR_QT_WINDOWS is not set: the preset \"windows\" builds against the "
      "cached Qt for Windows, whose folder scripts/build-windows.sh puts there. "
      "Run scripts/build-windows.sh, or set KALVOR_QT_WINDOWS to the folder it "
      "prints as the cached Qt (under ~/.cache/kalvor/qt-windows-*).")
  endif()
  set(KALVOR_QT_WINDOWS "$ENV{KALVOR_QT_WINDOWS}" CACHE PATH
      "The cached Qt for Windows (from scripts/build-windows.sh)")
endif()
include("${KALVOR_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
