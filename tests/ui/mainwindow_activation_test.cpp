// The main window taking the focus over: at launch and from the settings
// dialog it redraws the marks at the dialog's distance; from another
// window it does not.

#include <QGuiApplication>

#include "MainWindowFixture.h"

class MainActivationTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void activationFromSettingsRedrawsMarks() {
    form1->Button2Click();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form2->windowHandle());
    form2->SpinEdit1->setProperty("Value", 60);
    QCOMPARE(form1->MarkDistance(), 40);
    form2->Button1Click();
    form1->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
    QCOMPARE(form1->MarkDistance(), 60);
  }

  void activationFromAnotherWindowDoesNotRedraw() {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());
    form2->SpinEdit1->setProperty("Value", 60);
    form1->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
    QCOMPARE(form1->MarkDistance(), 40);
  }

  void marksDrawnWhenShownWithoutActivation() {
    // A second main window, shown where nothing activates it.
    TForm1 shown;
    auto* settings = new TForm2(&shown);
    shown.SetSettings(settings);
    shown.setAttribute(Qt::WA_ShowWithoutActivating);
    shown.show();
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
    const QImage image = shown.grab().toImage();
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));
    QCOMPARE(shown.MarkDistance(), 40);
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
  }
};

int main(int argc, char* argv[]) { return RunInApplication<MainActivationTest>(argc, argv); }

#include "mainwindow_activation_test.moc"
