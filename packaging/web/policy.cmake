# The page's content security policy, written into its
# <meta http-equiv="Content-Security-Policy" content="KALVOR_POLICY">:
# scripts only from the page's own folder and those written in the page
# (each by the digest of its text, so no other inline script runs), its
# WebAssembly compiled, styles only those written in the page, and no other
# request, plugin, frame or form. Nothing that a student types can run.
#   kalvor_page_policy(<page variable> SERVED|ONE_FILE)
# SERVED: the page's folder on a web server, which fetches kalvor.wasm and
# the notices from its own address, and keeps itself with a service worker.
# ONE_FILE: the page in one file, opened from a disk: nothing is fetched but
# what it carries as data URLs (its icon, its WebAssembly).
include(${CMAKE_CURRENT_LIST_DIR}/digest.cmake)

# The digests of the texts of the page's <TAG> elements with no attributes
# (the inline scripts and styles; the data block of the one file has a type
# and is never run).
function(_kalvor_inline_digests page tag out)
  set(digests "")
  set(rest "${page}")
  string(LENGTH "<${tag}>" opening)
  string(FIND "${rest}" "<${tag}>" start)
  while(NOT start EQUAL -1)
    math(EXPR start "${start} + ${opening}")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "</${tag}>" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "a <${tag}> of the page is not closed")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} text)
    kalvor_sri_digest(digest TEXT "${text}")
    string(APPEND digests " '${digest}'")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    string(FIND "${rest}" "<${tag}>" start)
  endwhile()
  set(${out} "${digests}" PARENT_SCOPE)
endfunction()

function(kalvor_page_policy page_variable kind)
  set(page "${${page_variable}}")
  string(FIND "${page}" "content=\"KALVOR_POLICY\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the page has no <meta ... content=\"KALVOR_POLICY\"> for its policy")
  endif()
  _kalvor_inline_digests("${page}" script scripts)
  _kalvor_inline_digests("${page}" style styles)
  if(kind STREQUAL "SERVED")
    string(CONCAT policy "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'${scripts}; "
           "style-src${styles}; img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; ")
  elseif(kind STREQUAL "ONE_FILE")
    # Emscripten's run time reads the WebAssembly written into the program
    # with fetch() from its data: URL: bytes of the page, no connection.
    string(CONCAT policy "default-src 'none'; script-src 'wasm-unsafe-eval'${scripts}; "
           "style-src${styles}; img-src data:; connect-src data:; ")
  else()
    message(FATAL_ERROR "kalvor_page_policy: ${kind} is neither SERVED nor ONE_FILE")
  endif()
  string(APPEND policy "base-uri 'none'; form-action 'none'; object-src 'none'")
  string(REPLACE "content=\"KALVOR_POLICY\"" "content=\"${policy}\"" page "${page}")
  set(${page_variable} "${page}" PARENT_SCOPE)
endfunction()
