# Writes the page's service worker: each file it keeps with its digest, which
# the worker checks as it fetches the file, and its cache named by a digest of
# them all and of the worker's own text, so each build that changes either
# has a cache of its own.
#   cmake -DPAGE_DIR=page -DFILES="kalvor.html;..." -DIN=service-worker.js.in
#         -DOUT=page/service-worker.js -P service-worker.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/digest.cmake)
set(digests "")
set(entries "")
foreach(name IN LISTS FILES)
  kalvor_sri_digest(digest FILE ${PAGE_DIR}/${name})
  string(APPEND digests "${digest} ${name}\n")
  string(APPEND entries "  [\"${name}\", \"${digest}\"],\n")
endforeach()
file(READ ${IN} worker)
string(SHA256 KALVOR_BUILD "${digests}${worker}")
string(SUBSTRING ${KALVOR_BUILD} 0 16 KALVOR_BUILD)
string(REGEX REPLACE ",\n$" "" KALVOR_FILES "${entries}")
configure_file(${IN} ${OUT} @ONLY)
