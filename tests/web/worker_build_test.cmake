# The page's service worker names its cache by its build: the same files and
# the same worker give the same build; a changed kept file or a worker changed
# alone (a release that mends only the worker) give a build of their own, so
# that the new worker installs into a cache that no worker in use holds.
# Run with -DWRITER=service-worker.cmake -DIN=service-worker.js.in -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/page)
file(READ ${IN} worker)
file(WRITE ${WORK}/mended.js.in "${worker}\n// mended\n")

# The build that the worker written from TEMPLATE names, with kalvor.js
# holding SCRIPT.
function(build_of out template script)
  file(WRITE ${WORK}/page/kalvor.js "${script}")
  file(WRITE ${WORK}/page/kalvor.html "<!doctype html>")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${WORK}/page "-DFILES=kalvor.html;kalvor.js"
                          -DIN=${template} -DOUT=${WORK}/service-worker.js -P ${WRITER}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${WRITER} failed on ${template}")
  endif()
  file(READ ${WORK}/service-worker.js written)
  if(NOT written MATCHES "\nconst build = \"([0-9a-f]+)\"")
    message(FATAL_ERROR "no build in the worker written from ${template}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

build_of(first ${IN} "one")
build_of(again ${IN} "one")
build_of(other_file ${IN} "two")
build_of(mended ${WORK}/mended.js.in "one")
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same files and worker give two builds: ${first}, ${again}")
endif()
if(first STREQUAL other_file)
  message(FATAL_ERROR "a changed kalvor.js keeps the build ${first}")
endif()
if(first STREQUAL mended)
  message(FATAL_ERROR "a worker changed alone keeps the build ${first}: its install would share the cache in use")
endif()
message(STATUS "ok: builds ${first} (again the same), ${other_file} (a file changed), ${mended} (the worker changed)")
