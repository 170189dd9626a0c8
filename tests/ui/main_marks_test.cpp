// The two marks across the tube: drawn at the settings' distance, moved
// during a run, and kept through a repaint.

#include "MainWindowFixture.h"

class MainMarksTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void distanceChangedDuringRunMovesLowerMark() {
    form1->Button1Click();
    QImage image = form1->grab().toImage();
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));

    QTRY_VERIFY(IsBlack(OnScreen(form1), 130, 350));

    form2->SpinEdit1->setProperty("Value", 50);
    Tick();
    // The repaint that draws the new mark also paints over the old one.
    QTRY_VERIFY(IsBlack(OnScreen(form1), 130, 410));
    QVERIFY(!IsBlack(OnScreen(form1), 130, 350));
    image = form1->grab().toImage();
    QCOMPARE(form1->MarkDistance(), 50);
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 410));
    QVERIFY(IsBlack(image, 237, 410));  // the tube's right wall covers 238 and 239
    QVERIFY(!IsBlack(image, 130, 350));
    QVERIFY(!IsBlack(image, 240, 410));
  }

  void marksSurviveRepaint() {
    form1->Button1Click();
    form1->repaint();
    const QImage image = form1->grab().toImage();
    QVERIFY(IsBlack(image, 200, 110));
    QVERIFY(IsBlack(image, 200, 350));
  }
};

int main(int argc, char* argv[]) { return RunInApplication<MainMarksTest>(argc, argv); }

#include "main_marks_test.moc"
