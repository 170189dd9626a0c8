// The main window taking the focus over: at launch and from the settings
// dialog it redraws the marks at the dialog's distance; from another
// window it does not.

#include <QGuiApplication>

#include "MainWindowFixture.h"

class MainActivationTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void activationFromSettingsRedrawsMarks() {
    mainWindow->showSettings();
    QTRY_COMPARE(QGuiApplication::focusWindow(), settingsDialog->windowHandle());
    settingsUi.distanceSpin->setProperty("Value", 60);
    QCOMPARE(mainWindow->markDistance(), 40);
    settingsDialog->confirm();
    mainWindow->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow->windowHandle());
    QCOMPARE(mainWindow->markDistance(), 60);
  }

  void activationFromAnotherWindowDoesNotRedraw() {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());
    settingsUi.distanceSpin->setProperty("Value", 60);
    mainWindow->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow->windowHandle());
    QCOMPARE(mainWindow->markDistance(), 40);
  }

  void marksDrawnWhenShownWithoutActivation() {
    // A second main window, shown where nothing activates it.
    MainWindow shown;
    shown.setAttribute(Qt::WA_ShowWithoutActivating);
    shown.show();
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
    const QImage image = shown.grab().toImage();
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));
    QCOMPARE(shown.markDistance(), 40);
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
  }
};

int main(int argc, char* argv[]) { return RunInApplication<MainActivationTest>(argc, argv); }

#include "mainwindow_activation_test.moc"
