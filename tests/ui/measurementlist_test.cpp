// The list of actual diameters: the newest line comes into sight, and undo
// takes back what the student typed, never a measurement.

#include <QAction>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "MainWindowFixture.h"

namespace {

// Whether the whole line of the block is inside the list's visible part.
bool LineVisible(const QPlainTextEdit& edit, const QTextBlock& block) {
  const QRect line = edit.cursorRect(QTextCursor(block));
  return edit.viewport()->rect().contains(line);
}

// A right-click where the user makes it: a mouse press on the window, at a
// point of the list's viewport, which the window system delivers to the
// viewport. Returns the menu it opens.
QMenu* RightClickMenu(QPlainTextEdit* list) {
  const QPoint at = list->viewport()->mapTo(list->window(), QPoint(10, 10));
  QTest::mousePress(list->window()->windowHandle(), Qt::RightButton, {}, at);
  QTest::mouseRelease(list->window()->windowHandle(), Qt::RightButton, {}, at);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks a menu's item with the mouse.
void ClickAction(QMenu* menu, const QString& name) {
  auto* action = menu->findChild<QAction*>(name);
  QVERIFY(action);
  QVERIFY(action->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

}  // namespace

class MeasurementListTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  // Notes are typed in words: an on-screen keyboard opens with its letters,
  // not a number pad.
  void notesGetTheFullKeyboard() {
    form1->Memo1->setFocus();
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    QVERIFY(!(hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhExclusiveInputMask)));
  }

  void newestLineVisibleAfterScrollingUp() {
    for (int i = 0; i < 12; ++i) form1->Button1Click();
    QScrollBar* bar = form1->Memo1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));

    // The student scrolls to the top with the wheel.
    QWidget* viewport = form1->Memo1->viewport();
    const QPointF centre = QRectF(viewport->rect()).center();
    for (int i = 0; i < 10; ++i) {
      QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
    }
    QCOMPARE(bar->value(), 0);
    QVERIFY(!LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));

    form1->Button1Click();
    QCOMPARE(MemoLines(*form1).size(), 14);
    QCOMPARE(form1->Memo1->document()->lastBlock().text(), MemoLines(*form1).last());
    QVERIFY(LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));
  }

  // Undo in the list takes back what the student typed, never a measurement,
  // by the key and by the context menu alike.
  // The menu a real right-click opens is ours: its first item, Undo, leaves
  // the measurements, and Ctrl+Z afterwards has nothing of them to bring back.
  void rightClickUndoKeepsMeasurements() {
    form1->Button1Click();
    form1->Button1Click();
    const QStringList measured{"Memo1", "2.8 mm", "2.84 mm"};
    QCOMPARE(MemoLines(*form1), measured);
    QPointer<QMenu> menu = RightClickMenu(form1->Memo1);
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("edit-undo"));
    ClickAction(menu, QStringLiteral("edit-undo"));
    QTRY_VERIFY(!menu);
    QCOMPARE(MemoLines(*form1), measured);
    form1->Memo1->setFocus();
    QTest::keyClick(form1->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoLines(*form1), measured);
  }

  void undoTakesBackTypingNotMeasurements_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addRow("Ctrl+Z") << false;
    QTest::addRow("context menu") << true;
  }

  void undoTakesBackTypingNotMeasurements() {
    QFETCH(bool, byMenu);
    QPlainTextEdit* memo = form1->Memo1;
    const auto undo = [memo, byMenu] {
      if (!byMenu) {
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        return;
      }
      QPointer<QMenu> menu = RightClickMenu(memo);
      QVERIFY(menu);
      ClickAction(menu, QStringLiteral("edit-undo"));
      QTRY_VERIFY(!menu);  // closed by the click and deleted
    };
    memo->setFocus();
    form1->Button1Click();
    form1->Button1Click();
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
    form1->Button1Click();
    form1->Button1Click();
    const QStringList lines = MemoLines(*form1);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], QStringLiteral("2.84 mm ok"));
    undo();
    QCOMPARE(MemoLines(*form1),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
    undo();
    QCOMPARE(MemoLines(*form1),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
  }
};

int main(int argc, char* argv[]) { return RunInApplication<MeasurementListTest>(argc, argv); }

#include "measurementlist_test.moc"
