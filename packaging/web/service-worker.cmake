# Writes the page's service worker: each file it keeps with its digest, which
# the worker checks as it fetches the file, and its cache named by a digest of
# them all and of the worker's own text, so each build that changes either
# has a cache of its own. FETCHED names the files it keeps once the page has
# fetched them (the languages' files), not at its install.
#   cmake -DPAGE_DIR=page -DFILES="kalvor.html;..." [-DFETCHED="kalvor-hu.rcc;..."]
#         -DIN=service-worker.js.in -DOUT=page/service-worker.js -P service-worker.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/digest.cmake)
set(digests "")
foreach(list FILES FETCHED)
  set(entries "")
  foreach(name IN LISTS ${list})
    kalvor_sri_digest(digest FILE ${PAGE_DIR}/${name})
    string(APPEND digests "${digest} ${name}\n")
    string(APPEND entries "  [\"${name}\", \"${digest}\"],\n")
  endforeach()
  string(REGEX REPLACE ",\n$" "" KALVOR_${list} "${entries}")
endforeach()
file(READ ${IN} worker)
string(SHA256 KALVOR_BUILD "${digests}${worker}")
string(SUBSTRING ${KALVOR_BUILD} 0 16 KALVOR_BUILD)
configure_file(${IN} ${OUT} @ONLY)
