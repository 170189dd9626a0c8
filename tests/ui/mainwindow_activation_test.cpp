// The main window taking the focus over: at launch and from the settings
// dialog it redraws the marks at the dialog's distance; from another
// window it does not.

#include <QGuiApplication>

#include "MainWindowFixture.h"

namespace {

// Whether the window, drawn afresh, shows its lower mark at `distanceCm`
// (lowerMarkRow, below the upper mark) and nowhere else.
bool lowerMarkAt(QWidget* window, int distanceCm) {
  const QImage image = window->grab().toImage();
  bool elsewhere = false;
  for (int cm = 10; cm <= 70; cm += 10)
    if (cm != distanceCm) elsewhere = elsewhere || isBlack(image, 130, lowerMarkRow(cm));
  return isBlack(image, 130, UpperMarkRow) && isBlack(image, 130, lowerMarkRow(distanceCm)) && !elsewhere;
}

}  // namespace

class MainActivationTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void activationFromSettingsRedrawsMarks() {
    click(ui.settingsButton);
    QTRY_COMPARE(QGuiApplication::focusWindow(), settingsDialog->windowHandle());
    settingsUi.distanceSpin->setProperty("value", 60);
    QVERIFY(lowerMarkAt(mainWindow, 40));
    settingsDialog->confirm();
    mainWindow->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow->windowHandle());
    QVERIFY(lowerMarkAt(mainWindow, 60));
  }

  void activationFromAnotherWindowDoesNotRedraw() {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());
    settingsUi.distanceSpin->setProperty("value", 60);
    mainWindow->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow->windowHandle());
    QVERIFY(lowerMarkAt(mainWindow, 40));
  }

  void marksDrawnWhenShownWithoutActivation() {
    // A second main window, shown where nothing activates it.
    MainWindow shown;
    shown.setAttribute(Qt::WA_ShowWithoutActivating);
    shown.show();
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
    const QImage image = shown.grab().toImage();
    QVERIFY(isBlack(image, 130, UpperMarkRow));
    QVERIFY(isBlack(image, 130, LowerMarkRow));
    QVERIFY(lowerMarkAt(&shown, 40));
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
  }
};

int main(int argc, char* argv[]) { return runInApplication<MainActivationTest>(argc, argv); }

#include "mainwindow_activation_test.moc"
