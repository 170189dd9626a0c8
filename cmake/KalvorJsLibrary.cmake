# The JavaScript of a library's page side (FILE, beside the library's
# sources), linked into every program that links TARGET as an Emscripten
# JavaScript library.
function(kalvor_js_library target file)
  set(_library ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  target_sources(${target} PRIVATE ${file})
  target_link_options(${target} INTERFACE "SHELL:--js-library ${_library}")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${_library})
endfunction()
