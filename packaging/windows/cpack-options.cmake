# Read by cpack for each package it makes: the installer's licence page is
# the notices, written by the build (licences-installer.txt).
if(CPACK_GENERATOR STREQUAL "NSIS")
  if(NOT EXISTS "${CPACK_KALVOR_LICENCE_PAGE}")
    message(FATAL_ERROR "${CPACK_KALVOR_LICENCE_PAGE} is missing: build before cpack")
  endif()
  set(CPACK_RESOURCE_FILE_LICENSE "${CPACK_KALVOR_LICENCE_PAGE}")
endif()
