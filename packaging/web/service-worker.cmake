# Writes the page's service worker: its cache is named by a digest of the
# page's files, so each build that changes them has a cache of its own.
#   cmake -DPAGE_DIR=page -DFILES="kalvor.html;..." -DIN=service-worker.js.in
#         -DOUT=page/service-worker.js -P service-worker.cmake
set(digests "")
set(quoted "")
foreach(name IN LISTS FILES)
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND digests "${digest} ${name}\n")
  list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 KALVOR_BUILD "${digests}")
string(SUBSTRING ${KALVOR_BUILD} 0 16 KALVOR_BUILD)
list(JOIN quoted ", " KALVOR_FILES)
configure_file(${IN} ${OUT} @ONLY)
