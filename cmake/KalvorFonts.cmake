# The fonts the windows are laid out in: Liberation Sans and Mono 2, with the
# metrics of Arial and Courier New that the forms name (Debian's
# fonts-liberation2). The tests under Wine and the browser's pages read them
# from here.
set(KALVOR_FONTS_DIR /usr/share/fonts/truetype/liberation2)

# A web browser has no system fonts: the page carries the faces the windows
# draw with, cut to the letters Kalvor can show (scripts/subset-font.py:
# Latin-1, Latin Extended-A, the texts of TEXTS, Qt's texts of the QM files) and, as
# their licence asks of a changed font, renamed "Kalvor Sans" and "Kalvor
# Mono"; ui/fonts/Fonts.cpp maps the forms' faces to them. A language
# whose letters these lack (Ukrainian's Cyrillic) has companions of its own,
# "Kalvor Sans Cyrillic" and "Kalvor Mono Cyrillic", cut to what its
# ADDED_TEXTS and ADDED_QM need beside them, which the page loads with that
# language alone. Makes the target kalvor_subset_fonts, which writes them
# into the build folder's fonts/; its property KALVOR_FONTS lists the faces,
# KALVOR_ADDED_FONTS the companions, and so do <out> and <added>.
#   kalvor_cut_fonts(<out> <added> QM <qm>... TEXTS <file>...
#                    ADDED_QM <qm>... ADDED_TEXTS <file>...)
function(kalvor_cut_fonts out added)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "QM;TEXTS;ADDED_QM;ADDED_TEXTS")
  find_program(KALVOR_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  execute_process(COMMAND ${KALVOR_FONTTOOLS_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE _no_fonttools OUTPUT_QUIET ERROR_QUIET)
  if(_no_fonttools)
    message(FATAL_ERROR "${KALVOR_FONTTOOLS_PYTHON} has no fontTools (Debian's python3-fonttools)")
  endif()
  list(TRANSFORM arg_TEXTS PREPEND --text= OUTPUT_VARIABLE _text_options)
  list(TRANSFORM arg_QM PREPEND --qm= OUTPUT_VARIABLE _qm_options)
  list(TRANSFORM arg_ADDED_TEXTS PREPEND --text= OUTPUT_VARIABLE _added_text_options)
  list(TRANSFORM arg_ADDED_QM PREPEND --qm= OUTPUT_VARIABLE _added_qm_options)
  set(_script ${PROJECT_SOURCE_DIR}/scripts/subset-font.py)
  set(_folder ${CMAKE_BINARY_DIR}/fonts)
  set(_cut "")
  set(_companions "")
  foreach(_face "Sans-Regular;Kalvor Sans;Sans" "Sans-Bold;Kalvor Sans;Sans" "Mono-Bold;Kalvor Mono;Mono")
    list(GET _face 0 _style)
    list(GET _face 1 _family)
    list(GET _face 2 _kind)
    string(REPLACE "-" "Cyrillic-" _companion_style ${_style})
    set(_original ${KALVOR_FONTS_DIR}/Liberation${_style}.ttf)
    if(NOT EXISTS ${_original})
      message(FATAL_ERROR "${_original} is missing (Debian's fonts-liberation2)")
    endif()
    set(_face_file ${_folder}/Kalvor${_style}.ttf)
    add_custom_command(OUTPUT ${_face_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}
      COMMAND ${KALVOR_FONTTOOLS_PYTHON} ${_script} ${_original} ${_face_file}
              ${_family} ${_text_options} ${_qm_options}
      DEPENDS ${_script} ${_original} ${arg_TEXTS} ${arg_QM}
      COMMENT "Cutting Liberation ${_style} to Kalvor's letters"
      VERBATIM)
    list(APPEND _cut ${_face_file})
    if(arg_ADDED_TEXTS OR arg_ADDED_QM)
      set(_companion ${_folder}/Kalvor${_companion_style}.ttf)
      add_custom_command(OUTPUT ${_companion}
        COMMAND ${KALVOR_FONTTOOLS_PYTHON} ${_script} ${_original} ${_companion}
                "${_family} Cyrillic" --beside ${_face_file} ${_added_text_options} ${_added_qm_options}
        DEPENDS ${_script} ${_original} ${_face_file} ${arg_ADDED_TEXTS} ${arg_ADDED_QM}
        COMMENT "Cutting Liberation ${_style} to the letters Kalvor Sans lacks"
        VERBATIM)
      list(APPEND _companions ${_companion})
    endif()
  endforeach()
  add_custom_target(kalvor_subset_fonts DEPENDS ${_cut} ${_companions})
  set_property(TARGET kalvor_subset_fonts PROPERTY KALVOR_FONTS ${_cut})
  set_property(TARGET kalvor_subset_fonts PROPERTY KALVOR_ADDED_FONTS ${_companions})
  set(${out} ${_cut} PARENT_SCOPE)
  set(${added} ${_companions} PARENT_SCOPE)
endfunction()
