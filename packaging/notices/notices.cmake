# kalvor_notices(PLATFORM FILE): the target kalvor_notices writes FILE, the
# notices of what the program for PLATFORM (windows or web) holds besides
# Kalvor, read by scripts/notices.sh from the Qt it was built against, after
# Kalvor's own licence and where its source is.
function(kalvor_notices platform file)
  add_custom_command(OUTPUT ${file}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/notices.sh ${platform} ${PROJECT_VERSION} ${QT6_INSTALL_PREFIX} ${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/notices.sh
            ${PROJECT_SOURCE_DIR}/packaging/notices/qt-components
            ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Writing the notices, licencie.txt"
    VERBATIM)
  add_custom_target(kalvor_notices ALL DEPENDS ${file})
endfunction()
