// The list of actual diameters: the newest line comes into sight, undo
// takes back what the student typed, never a measurement, and a paste of
// nothing leaves the list as it was.

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include <utility>

#include "MainWindowFixture.h"
#include "MeasurementList.h"

namespace {

// Whether the whole line of the block is inside the list's visible part.
bool lineVisible(const QPlainTextEdit& edit, const QTextBlock& block) {
  const QRect line = edit.cursorRect(QTextCursor(block));
  return edit.viewport()->rect().contains(line);
}

// A right-click where the user makes it: a mouse press on the window, at a
// point of the list's viewport, which the window system delivers to the
// viewport. Returns the menu it opens.
QMenu* rightClickMenu(QPlainTextEdit* list) {
  const QPoint at = list->viewport()->mapTo(list->window(), QPoint(10, 10));
  QTest::mousePress(list->window()->windowHandle(), Qt::RightButton, {}, at);
  QTest::mouseRelease(list->window()->windowHandle(), Qt::RightButton, {}, at);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks a menu's item with the mouse.
void clickAction(QMenu* menu, const QString& name) {
  auto* action = menu->findChild<QAction*>(name);
  QVERIFY(action);
  QVERIFY(action->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// The ways Qt's own undo may be reached besides the key and the menu.
enum class QtUndo { Slot, ByName, Document };

void undoTheQtWay(MeasurementList* list, QtUndo way) {
  switch (way) {
    case QtUndo::Slot:
      list->undo();  // QPlainTextEdit's public slot
      break;
    case QtUndo::ByName:
      QVERIFY(QMetaObject::invokeMethod(list, "undo"));
      break;
    case QtUndo::Document:
      list->document()->undo();
      break;
  }
}

// What the clipboard holds before a paste.
enum class Clipboard { Cleared, NoFormats, ImageOnly, Text };

void fillClipboard(Clipboard content) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (content == Clipboard::Cleared) {
    clipboard->clear();
    return;
  }
  auto* data = new QMimeData;
  if (content == Clipboard::ImageOnly) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
  } else if (content == Clipboard::Text) {
    data->setText(QStringLiteral(" pasted"));
  }
  clipboard->setMimeData(data);
}

// The ways a student pastes into the list.
enum class Paste { CtrlV, ShiftInsert, ContextMenu };

// The context menu offers Paste only when the clipboard has a text.
void paste(MeasurementList* list, Paste way, Clipboard content) {
  switch (way) {
    case Paste::CtrlV:
      QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
      break;
    case Paste::ShiftInsert:
      QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Paste::ContextMenu: {
      QPointer<QMenu> menu = rightClickMenu(list);
      QVERIFY(menu);
      auto* action = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
      QVERIFY(action);
      QCOMPARE(action->isEnabled(), content == Clipboard::Text);
      if (action->isEnabled())
        clickAction(menu, QStringLiteral("edit-paste"));
      else
        menu->close();
      QTRY_VERIFY(!menu);
      break;
    }
  }
}

}  // namespace

class MeasurementListTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  // A paste from a clipboard with nothing to give, as on a lab PC just after
  // a student logs in, changes nothing; a text pastes as always. The list
  // and the run go on either way.
  void pasteOfNothingChangesNothing_data() {
    QTest::addColumn<Paste>("way");
    QTest::addColumn<Clipboard>("content");
    const std::pair<const char*, Paste> ways[]{
        {"Ctrl+V", Paste::CtrlV}, {"Shift+Insert", Paste::ShiftInsert}, {"context menu", Paste::ContextMenu}};
    const std::pair<const char*, Clipboard> contents[]{{"cleared", Clipboard::Cleared},
                                                       {"no formats", Clipboard::NoFormats},
                                                       {"an image only", Clipboard::ImageOnly},
                                                       {"a text", Clipboard::Text}};
    for (const auto& [wayName, way] : ways)
      for (const auto& [contentName, content] : contents)
        QTest::addRow("%s, %s", wayName, contentName) << way << content;
  }

  void pasteOfNothingChangesNothing() {
    QFETCH(Paste, way);
    QFETCH(Clipboard, content);
    MeasurementList* list = ui.measurementList;
    click(ui.startButton);
    const QString before = list->toPlainText();
    list->setFocus();
    list->moveCursor(QTextCursor::End);
    fillClipboard(content);
    paste(list, way, content);
    QCOMPARE(list->toPlainText(), content == Clipboard::Text ? before + " pasted" : before);
    click(ui.startButton);
    QCOMPARE(listLines(*mainWindow).size(), 3);
    QGuiApplication::clipboard()->clear();
  }

  // Notes are typed in words: an on-screen keyboard opens with its letters,
  // not a number pad.
  void notesGetTheFullKeyboard() {
    ui.measurementList->setFocus();
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    QVERIFY(!(hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhExclusiveInputMask)));
  }

  void newestLineVisibleAfterScrollingUp() {
    for (int i = 0; i < 12; ++i) click(ui.startButton);
    QScrollBar* bar = ui.measurementList->verticalScrollBar();
    QCOMPARE_GT(bar->maximum(), 0);
    QVERIFY(lineVisible(*ui.measurementList, ui.measurementList->document()->lastBlock()));

    // The student scrolls to the top with the wheel.
    QWidget* viewport = ui.measurementList->viewport();
    const QPointF centre = QRectF(viewport->rect()).center();
    for (int i = 0; i < 10; ++i) {
      QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
    }
    QCOMPARE(bar->value(), 0);
    QVERIFY(!lineVisible(*ui.measurementList, ui.measurementList->document()->lastBlock()));

    click(ui.startButton);
    QCOMPARE(listLines(*mainWindow).size(), 14);
    QCOMPARE(ui.measurementList->document()->lastBlock().text(), listLines(*mainWindow).last());
    QVERIFY(lineVisible(*ui.measurementList, ui.measurementList->document()->lastBlock()));
  }

  // Undo in the list takes back what the student typed, never a measurement,
  // by the key and by the context menu alike.
  // The menu a real right-click opens is ours: its first item, Undo, leaves
  // the measurements, and Ctrl+Z afterwards has nothing of them to bring back.
  void rightClickUndoKeepsMeasurements() {
    click(ui.startButton);
    click(ui.startButton);
    const QStringList measured{"Memo1", "2.8 mm", "2.84 mm"};
    QCOMPARE(listLines(*mainWindow), measured);
    QPointer<QMenu> menu = rightClickMenu(ui.measurementList);
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("edit-undo"));
    clickAction(menu, QStringLiteral("edit-undo"));
    QTRY_VERIFY(!menu);
    QCOMPARE(listLines(*mainWindow), measured);
    ui.measurementList->setFocus();
    QTest::keyClick(ui.measurementList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listLines(*mainWindow), measured);
  }

  void undoTakesBackTypingNotMeasurements_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addRow("Ctrl+Z") << false;
    QTest::addRow("context menu") << true;
  }

  void undoTakesBackTypingNotMeasurements() {
    QFETCH(bool, byMenu);
    QPlainTextEdit* memo = ui.measurementList;
    const auto undo = [memo, byMenu] {
      if (!byMenu) {
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        return;
      }
      QPointer<QMenu> menu = rightClickMenu(memo);
      QVERIFY(menu);
      clickAction(menu, QStringLiteral("edit-undo"));
      QTRY_VERIFY(!menu);  // closed by the click and deleted
    };
    memo->setFocus();
    click(ui.startButton);
    click(ui.startButton);
    const QString measured = memo->toPlainText();
    undo();
    QCOMPARE(memo->toPlainText(), measured);

    // A note after the lines can be undone; the lines stay.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " ok");
    QCOMPARE(memo->toPlainText(), measured + " ok");
    undo();
    QCOMPARE(memo->toPlainText(), measured);
    undo();
    QCOMPARE(memo->toPlainText(), measured);

    // A note, then two new measurements: undo takes back the note, and the
    // lines after it stay.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " ok");
    click(ui.startButton);
    click(ui.startButton);
    const QStringList lines = listLines(*mainWindow);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], QStringLiteral("2.84 mm ok"));
    undo();
    QCOMPARE(listLines(*mainWindow),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
    undo();
    QCOMPARE(listLines(*mainWindow),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
  }

  // Qt's own undo, however it is reached, never takes a measurement back,
  // nor a note typed just after one, which is part of the measurement's undo
  // step: that step is redone at once. The list's own undo then takes the
  // note back; and a note that is a step of its own goes back with Qt's
  // undo as always.
  void qtUndoKeepsMeasurements_data() {
    QTest::addColumn<QtUndo>("way");
    QTest::addRow("QPlainTextEdit::undo()") << QtUndo::Slot;
    QTest::addRow("undo() by name, as a connection makes it") << QtUndo::ByName;
    QTest::addRow("the document's undo()") << QtUndo::Document;
  }

  void qtUndoKeepsMeasurements() {
    QFETCH(QtUndo, way);
    MeasurementList* list = ui.measurementList;
    click(ui.startButton);
    click(ui.startButton);
    const QStringList measured{"Memo1", "2.8 mm", "2.84 mm"};
    QCOMPARE(listLines(*mainWindow), measured);
    undoTheQtWay(list, way);
    QCOMPARE(listLines(*mainWindow), measured);
    undoTheQtWay(list, way);
    QCOMPARE(listLines(*mainWindow), measured);

    list->moveCursor(QTextCursor::End);
    QTest::keyClicks(list, " ok");
    click(ui.startButton);
    const QStringList noted{"Memo1", "2.8 mm", "2.84 mm ok", "4.01 mm"};
    QCOMPARE(listLines(*mainWindow), noted);
    undoTheQtWay(list, way);
    QCOMPARE(listLines(*mainWindow), noted);
    QVERIFY(!list->document()->isRedoAvailable());

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    const QStringList taken{"Memo1", "2.8 mm", "2.84 mm", "4.01 mm"};
    QCOMPARE(listLines(*mainWindow), taken);

    list->moveCursor(QTextCursor::Start);
    list->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(list, " x");
    QCOMPARE(listLines(*mainWindow).first(), QStringLiteral("Memo1 x"));
    undoTheQtWay(list, way);
    QCOMPARE(listLines(*mainWindow), taken);
    undoTheQtWay(list, way);
    QCOMPARE(listLines(*mainWindow), taken);
  }
};

int main(int argc, char* argv[]) { return runInApplication<MeasurementListTest>(argc, argv); }

#include "measurementlist_test.moc"
