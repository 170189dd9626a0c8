# Kalvor's program, as every platform builds it: the desktop's and Windows'
# kalvor (ui/CMakeLists.txt), and the browser's page and its copy in one file
# (packaging/web/).
function(kalvor_add_program target)
  qt_add_executable(${target} WIN32 MACOSX_BUNDLE ${PROJECT_SOURCE_DIR}/ui/app/main.cpp)
  target_link_libraries(${target} PRIVATE kalvor_app kalvor_windows)
endfunction()
