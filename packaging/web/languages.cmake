# Each language beside Slovak in a file of its own beside the page,
# kalvor-<language>.rcc, which the page fetches when the language is first
# shown (ui/language/Language_wasm.cpp): Kalvor's translation, Qt's (cut to
# Kalvor's texts) and the faces of the letters only that language needs
# (Ukrainian's Cyrillic), as a Qt binary resource that the program mounts
# where the desktop's are: /i18n, /translations and /fonts/<language>. A
# student who never shows a language never downloads it.
#   kalvor_language_files(<out> <folder>): writes them into <folder> by the
#   target kalvor_language_files; <out> lists them.
function(kalvor_language_files out folder)
  get_target_property(_companions kalvor_subset_fonts KALVOR_ADDED_FONTS)
  # Kalvor's translations and Qt's, as ui/language makes them.
  get_target_property(_kalvor_qm kalvor_language KALVOR_QM_FILES)
  get_target_property(_qt_qm kalvor_qt_translations KALVOR_QT_QM)
  kalvor_languages()
  set(_files "")
  foreach(_language IN LISTS KALVOR_TRANSLATED)
    set(_entries "")
    set(_inputs "")
    # Kalvor's translation and Qt's, where the program looks for them.
    foreach(_qm IN LISTS _kalvor_qm _qt_qm)
      get_filename_component(_name ${_qm} NAME)
      if(_name MATCHES "^kalvor_${_language}\\.qm$")
        string(APPEND _entries "    <file alias=\"i18n/${_name}\">${_qm}</file>\n")
        list(APPEND _inputs ${_qm})
      elseif(_name STREQUAL "${KALVOR_LANGUAGE_${_language}_QT}.qm")
        string(APPEND _entries "    <file alias=\"translations/${_name}\">${_qm}</file>\n")
        list(APPEND _inputs ${_qm})
      endif()
    endforeach()
    if(_language STREQUAL "uk")
      foreach(_face IN LISTS _companions)
        get_filename_component(_name ${_face} NAME)
        string(APPEND _entries "    <file alias=\"fonts/${_language}/${_name}\">${_face}</file>\n")
        list(APPEND _inputs ${_face})
      endforeach()
    endif()
    if(NOT _inputs)
      message(FATAL_ERROR "No translation for the language ${_language}")
    endif()
    set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/languages/kalvor-${_language}.qrc)
    kalvor_write_if_changed(${_qrc}
      "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${_entries}  </qresource>\n</RCC>\n")
    set(_file ${folder}/kalvor-${_language}.rcc)
    # Stored as they are: the server's gzip packs them on the way.
    add_custom_command(OUTPUT ${_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND $<TARGET_FILE:Qt6::rcc> --binary --no-compress -o ${_file} ${_qrc}
      DEPENDS ${_qrc} ${_inputs}
      COMMENT "Writing the page's file of the language ${_language}"
      VERBATIM)
    list(APPEND _files ${_file})
  endforeach()
  add_custom_target(kalvor_language_files ALL DEPENDS ${_files})
  add_dependencies(kalvor_language_files kalvor_language kalvor_qt_translations kalvor_subset_fonts)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
