#pragma once
// The list of actual diameters. The program appends one line per Start;
// the student may type notes into it. The program's lines are measurements
// and stay: Ctrl+Z and the context menu's Undo take back only what the
// student typed, also when the program appended lines after it. No other
// undo takes them back either: QPlainTextEdit::undo(), however it is
// reached, and the document's own undo() leave them where they are.
// A paste or a drop brings what the clipboard has, or nothing.

#include <QPlainTextEdit>
#include <QString>

#include <vector>

class MeasurementList : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit MeasurementList(QWidget* parent = nullptr);

  // Appends one of the program's lines as the new last line and brings it
  // into sight, also when the student scrolled up.
  void appendLine(const QString& line);

  // Takes back the student's last edit. The program's lines appended after
  // it are taken off the end first and appended again afterwards, so they
  // stay (and what was undone cannot be redone).
  void undoTyping();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  void appendProgramLine(const QString& line);
  // After any change of the document: an undo that took back one of the
  // program's lines, other than undoTyping()'s own, is redone at once.
  void keepProgramLines();

  // A line of the program's: the document's undo depth just after it.
  struct ProgramLine {
    int depth;
    QString text;
  };
  std::vector<ProgramLine> programLines_;
  bool ownChange_ = false;  // the list itself is changing the document
};
