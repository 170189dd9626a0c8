# Kalvor's own source as it was built, kalvor-<version>-source.tar.gz in the
# build folder (packaging/source-archive.sh): the packages for Windows and web
# browsers carry it, as the licences of the Qt linked into them ask. Written
# at every build; its bytes change only with the tree.
set(KALVOR_SOURCE_ARCHIVE ${CMAKE_BINARY_DIR}/kalvor-${PROJECT_VERSION}-source.tar.gz)
add_custom_target(kalvor_source_archive ALL
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/source-archive.sh ${PROJECT_VERSION} ${KALVOR_SOURCE_ARCHIVE}
  BYPRODUCTS ${KALVOR_SOURCE_ARCHIVE}
  COMMENT "Writing the source archive, kalvor-${PROJECT_VERSION}-source.tar.gz"
  VERBATIM)
