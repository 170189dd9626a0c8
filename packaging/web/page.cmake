# The page for web browsers: ${CMAKE_BINARY_DIR}/page/ holds kalvor.html, Qt's
# loader, kalvor.js and kalvor.wasm and the icon, and nothing else, so that any
# static web server can serve the folder. Included from the folder that makes
# the target kalvor, whose output goes there.
set(KALVOR_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(kalvor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KALVOR_PAGE_DIR})
# Qt writes its own sample page and logo beside the program whenever CMake
# runs; the program's page replaces them at every build.
add_custom_target(kalvor_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/kalvor.html ${KALVOR_PAGE_DIR}/kalvor.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/sk.kalvor.Kalvor.svg
          ${KALVOR_PAGE_DIR}/kalvor.svg
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KALVOR_PAGE_DIR}/qtlogo.svg
  COMMENT "Putting the page's own kalvor.html and icon beside kalvor.wasm"
  VERBATIM)
add_dependencies(kalvor_page kalvor)
