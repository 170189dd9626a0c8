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
      "KALVOR_QT_WINDOWS is not set. The preset \"windows\" builds against the "
      "cached Qt for Windows, and scripts/build-windows.sh sets KALVOR_QT_WINDOWS "
      "(building that Qt first when it is not cached yet) before it runs this "
      "preset: run scripts/build-windows.sh. By hand, set KALVOR_QT_WINDOWS and "
      "KALVOR_GTEST_WINDOWS to the folders that scripts/windows-qt.sh and "
      "scripts/windows-googletest.sh print.")
  endif()
  set(KALVOR_QT_WINDOWS "$ENV{KALVOR_QT_WINDOWS}" CACHE PATH
      "The cached Qt for Windows (from scripts/build-windows.sh)")
endif()
set(_kalvor_qt_toolchain "${KALVOR_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${_kalvor_qt_toolchain}")
  message(FATAL_ERROR
    "KALVOR_QT_WINDOWS is ${KALVOR_QT_WINDOWS}, which holds no Qt for Windows "
    "(no ${_kalvor_qt_toolchain}). Run scripts/build-windows.sh, which builds or finds "
    "the cached Qt and sets KALVOR_QT_WINDOWS.")
endif()
include("${_kalvor_qt_toolchain}")
