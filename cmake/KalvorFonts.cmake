# The fonts the windows are laid out in: Liberation Sans and Mono 2, with the
# metrics of Arial and Courier New that the forms name (Debian's
# fonts-liberation2). The tests under Wine and the browser's pages read them
# from here.
set(KALVOR_FONTS_DIR /usr/share/fonts/truetype/liberation2)

# A web browser has no system fonts: the page carries the faces the windows
# draw with, cut to the letters Kalvor can show (scripts/subset-font.py:
# Latin-1, Latin Extended-A, the texts of TEXTS, Qt's texts of the QM files) and, as
# their licence asks of a changed font, renamed "Kalvor Sans" and "Kalvor
# Mono"; ui/widgets/Fonts.cpp maps the forms' faces to them. Makes the target
# kalvor_subset_fonts, which writes them into the build folder's fonts/; its
# property KALVOR_FONTS lists them, and so does <out>.
#   kalvor_cut_fonts(<out> QM <qm>... TEXTS <file>...)
function(kalvor_cut_fonts out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "QM;TEXTS")
  find_program(KALVOR_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  execute_process(COMMAND ${KALVOR_FONTTOOLS_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE _no_fonttools OUTPUT_QUIET ERROR_QUIET)
  if(_no_fonttools)
    message(FATAL_ERROR "${KALVOR_FONTTOOLS_PYTHON} has no fontTools (Debian's python3-fonttools)")
  endif()
  list(TRANSFORM arg_TEXTS PREPEND --text= OUTPUT_VARIABLE _text_options)
  list(TRANSFORM arg_QM PREPEND --qm= OUTPUT_VARIABLE _qm_options)
  set(_script ${PROJECT_SOURCE_DIR}/scripts/subset-font.py)
  set(_folder ${CMAKE_BINARY_DIR}/fonts)
  set(_cut "")
  foreach(_face "Sans-Regular;Kalvor Sans" "Sans-Bold;Kalvor Sans" "Mono-Bold;Kalvor Mono")
    list(GET _face 0 _style)
    list(GET _face 1 _family)
    set(_original ${KALVOR_FONTS_DIR}/Liberation${_style}.ttf)
    if(NOT EXISTS ${_original})
      message(FATAL_ERROR "${_original} is missing (Debian's fonts-liberation2)")
    endif()
    add_custom_command(OUTPUT ${_folder}/Kalvor${_style}.ttf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}
      COMMAND ${KALVOR_FONTTOOLS_PYTHON} ${_script} ${_original} ${_folder}/Kalvor${_style}.ttf
              ${_family} ${_text_options} ${_qm_options}
      DEPENDS ${_script} ${_original} ${arg_TEXTS} ${arg_QM}
      COMMENT "Cutting Liberation ${_style} to Kalvor's letters"
      VERBATIM)
    list(APPEND _cut ${_folder}/Kalvor${_style}.ttf)
  endforeach()
  add_custom_target(kalvor_subset_fonts DEPENDS ${_cut})
  set_property(TARGET kalvor_subset_fonts PROPERTY KALVOR_FONTS ${_cut})
  set(${out} ${_cut} PARENT_SCOPE)
endfunction()
