# kalvor_notices(PLATFORM FILE): the target kalvor_notices writes FILE, the
# notices of what the program for PLATFORM (windows or web) holds besides
# Kalvor, read by notices.sh (beside this file) from the Qt it was built
# against, after Kalvor's own licence and where its source is.
function(kalvor_notices platform file)
  add_custom_command(OUTPUT ${file}
    COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/notices.sh ${platform} ${PROJECT_VERSION} ${QT6_INSTALL_PREFIX} ${file}
    DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/notices.sh
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt-components
            ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Writing the notices, licencie.txt"
    VERBATIM)
  add_custom_target(kalvor_notices ALL DEPENDS ${file})
endfunction()
