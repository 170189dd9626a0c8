#include "MeasurementList.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>

MeasurementList::MeasurementList(QWidget* parent) : QPlainTextEdit(parent) {
  // QPlainTextEdit::undo() is not virtual and the document's undo() can be
  // called directly: the document's change is where every undo shows.
  connect(document(), &QTextDocument::contentsChanged, this, &MeasurementList::keepProgramLines);
}

void MeasurementList::appendLine(const QString& line) {
  appendProgramLine(line);
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

void MeasurementList::appendProgramLine(const QString& line) {
  appendPlainText(line);
  programLines_.push_back({document()->availableUndoSteps(), line});
}

void MeasurementList::undoTyping() {
  const QScopedValueRollback<bool> own(ownChange_, true);
  QTextDocument* doc = document();
  // Lines whose undo step is gone (the document was reset) are forgotten.
  while (!programLines_.empty() && programLines_.back().depth > doc->availableUndoSteps())
    programLines_.pop_back();
  QStringList lines;
  while (!programLines_.empty() && programLines_.back().depth == doc->availableUndoSteps()) {
    lines.prepend(programLines_.back().text);
    programLines_.pop_back();
    undo();
  }
  // The student's edit lies before the lines taken off, which were appended
  // at the end after it.
  if (doc->isUndoAvailable()) undo();
  for (const QString& line : lines) appendProgramLine(line);
}

void MeasurementList::keepProgramLines() {
  if (ownChange_) return;
  const QScopedValueRollback<bool> own(ownChange_, true);
  QTextDocument* doc = document();
  while (!programLines_.empty() && programLines_.back().depth > doc->availableUndoSteps()) {
    const int steps = doc->availableUndoSteps();
    if (doc->isRedoAvailable()) doc->redo();
    // A line whose undo step is gone (the document was reset) is forgotten.
    if (doc->availableUndoSteps() <= steps) programLines_.pop_back();
  }
}

void MeasurementList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    if (!isReadOnly()) undoTyping();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MeasurementList::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  // The text control leaves the right button's press to others, and the
  // browser's port closes every popup on a press that no widget took: the
  // context menu that this very press opens would be gone at once.
  if (event->button() == Qt::RightButton) event->accept();
}

void MeasurementList::contextMenuEvent(QContextMenuEvent* event) {
  // The standard menu, with its Undo passing the program's lines by. Shown as
  // QPlainTextEdit shows its own: without a nested event loop, gone once closed.
  QMenu* menu = createStandardContextMenu(event->pos());
  if (!menu) return;
  if (auto* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"))) {
    QObject::disconnect(undo, &QAction::triggered, nullptr, nullptr);
    connect(undo, &QAction::triggered, this, &MeasurementList::undoTyping);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void MeasurementList::insertFromMimeData(const QMimeData* source) {
  // Qt 6.4's text control reads the first of the source's formats without
  // asking whether it has one: an empty clipboard or selection (X's just
  // after a login, Windows' when nothing was copied) has none, and the
  // paste would crash the program.
  if (!source || source->formats().isEmpty()) return;
  QPlainTextEdit::insertFromMimeData(source);
}
