# shellcheck shell=bash
# The parts of Qt that Kalvor never uses, left out of the Qt builds made here
# (for Windows and for the browser) to keep a fresh machine's build short.
# Kalvor's windows are a QWidget and a QDialog with labels, buttons, a line
# edit, spin boxes, a plain text list with its context menu, and message boxes.
# The main window and tool bar stay (Qt's compatibility code includes them), and
# so do MIME types (the browser's drag and drop uses them), without Qt's own
# copy of the MIME database.
# Source it; it sets qt_trim_options.
qt_trim_options=()
for feature in \
    mimetype_database sharedmemory systemsemaphore filesystemwatcher \
    textmarkdownreader textmarkdownwriter textodfwriter pdf movie picture \
    undocommand undostack undogroup systemtrayicon sessionmanager whatsthis \
    style_stylesheet treewidget listwidget tablewidget commandlinkbutton datetimeedit \
    calendarwidget splashscreen lcdnumber tabwidget fontcombobox toolbox \
    dockwidget mdiarea statusbar statustip dial graphicsview graphicseffect \
    syntaxhighlighter keysequenceedit colordialog filedialog fontdialog progressdialog \
    inputdialog errormessage wizard columnview datawidgetmapper undoview fscompleter \
    tableview treeview; do
  qt_trim_options+=("-DFEATURE_$feature=OFF")
done
