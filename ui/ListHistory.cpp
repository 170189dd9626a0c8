#include "ListHistory.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

ListHistory::ListHistory(QPlainTextEdit* list) : QObject(list), list_(list) {
  list_->installEventFilter(this);
}

void ListHistory::AppendLine(const QString& line) {
  list_->appendPlainText(line);
  programLines_.push_back({list_->document()->availableUndoSteps(), line});
}

void ListHistory::Undo() {
  QTextDocument* document = list_->document();
  // Lines whose undo step is gone (the document was reset) are forgotten.
  while (!programLines_.empty() && programLines_.back().depth > document->availableUndoSteps())
    programLines_.pop_back();
  QStringList lines;
  while (!programLines_.empty() && programLines_.back().depth == document->availableUndoSteps()) {
    lines.prepend(programLines_.back().text);
    programLines_.pop_back();
    list_->undo();
  }
  // The student's edit: it lies before the lines taken off, which were
  // appended at the end after it.
  if (document->isUndoAvailable()) list_->undo();
  for (const QString& line : lines) AppendLine(line);
}

bool ListHistory::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        if (!list_->isReadOnly()) Undo();
        return true;
      }
      break;
    case QEvent::ContextMenu: {
      // The standard menu, its Undo taking back the student's edits only.
      // Shown as the list shows its own: without waiting, gone once closed.
      const auto* request = static_cast<QContextMenuEvent*>(event);
      QMenu* menu = list_->createStandardContextMenu(request->pos());
      if (!menu) return true;
      if (auto* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"))) {
        QObject::disconnect(undo, &QAction::triggered, nullptr, nullptr);
        connect(undo, &QAction::triggered, this, &ListHistory::Undo);
      }
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(request->globalPos());
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
