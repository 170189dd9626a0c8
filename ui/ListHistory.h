#pragma once
// Undo in the list of actual diameters. The program's lines are measurements
// and stay: Ctrl+Z and the context menu's Undo take back only what the
// student typed, also when the program appended lines after it.

#include <QObject>
#include <QString>

#include <vector>

class QEvent;
class QPlainTextEdit;

class ListHistory : public QObject {
  Q_OBJECT
public:
  // Watches the list's undo keys and context menu; owned by the list.
  explicit ListHistory(QPlainTextEdit* list);

  // Appends one of the program's lines as the new last line.
  void AppendLine(const QString& line);

  // Takes back the student's last edit. The program's lines appended after
  // it are taken off the end first and appended again afterwards, so they
  // stay (and what was undone cannot be redone).
  void Undo();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A line of the program's: the document's undo depth just after it.
  struct ProgramLine {
    int depth;
    QString text;
  };

  QPlainTextEdit* list_;
  std::vector<ProgramLine> programLines_;
};
