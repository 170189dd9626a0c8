# shellcheck shell=bash
# The configure options that both of Kalvor's Qt builds share (for Windows,
# qt/windows.sh, and for the browser, qt/web.sh); each build
# adds its own. Source it; it sets
#   qt_common_options   a static Release Qt with Core, Gui and Widgets, its
#                       third-party code bundled, without what Kalvor never uses
# and defines
#   qt_trim_options [FEATURE...]
#                       sets qt_trim_options: the features of Core, Gui and
#                       Widgets that Kalvor never uses, turned off, but for the
#                       FEATUREs named (which must be in the list)
#
# Kalvor's windows are a QWidget and a QDialog with labels, buttons, a line
# edit, spin boxes, a plain text list with its context menu, and message boxes.
# The main window and tool bar stay (Qt's compatibility code includes them), and
# so do MIME types (the browser's drag and drop uses them), without Qt's own
# copy of the MIME database.
qt_common_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)

qt_trimmed_features=(
  mimetype_database sharedmemory systemsemaphore filesystemwatcher
  textmarkdownreader textmarkdownwriter textodfwriter pdf movie picture
  undocommand undostack undogroup systemtrayicon sessionmanager whatsthis
  style_stylesheet treewidget listwidget tablewidget commandlinkbutton datetimeedit
  calendarwidget splashscreen lcdnumber tabwidget fontcombobox toolbox
  dockwidget mdiarea statusbar statustip dial graphicsview graphicseffect
  syntaxhighlighter keysequenceedit colordialog filedialog fontdialog progressdialog
  inputdialog errormessage wizard columnview datawidgetmapper undoview fscompleter
  tableview treeview
)

qt_trim_options() {
  local feature kept
  for kept in "$@"; do
    [[ " ${qt_trimmed_features[*]} " == *" $kept "* ]] ||
      fail "qt_trim_options: $kept is not one of the trimmed features"
  done
  qt_trim_options=()
  for feature in "${qt_trimmed_features[@]}"; do
    [[ " $* " == *" $feature "* ]] || qt_trim_options+=("-DFEATURE_$feature=OFF")
  done
}
