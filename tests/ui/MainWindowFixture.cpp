/*
 * Sets up a window test around one clock and takes it down again. init() resets the clock in
 * place, builds the window, hands it the clock's address and looks up the controls; tick() then
 * moves that clock and fires the fall timer by hand. cleanup() drops the pointers into the window
 * it deletes. The free functions read the list, the error boxes and the pixels for the checks.
 */
#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>

void MainWindowFixture::tick(std::int32_t advanceMs) {
  clock.ms += advanceMs;
  fire(ui.fallTimer);
}

void MainWindowFixture::init() {
  QLocale::setDefault(QLocale::c());
  clock = FakeClock{};
  mainWindow = new MainWindow;
  settingsDialog = mainWindow->settingsDialog();
  mainWindow->setClock(&clock);
  ui = MainWindowControls(mainWindow);
  settingsUi = SettingsDialogControls(settingsDialog);
  mainWindow->show();
  QVERIFY(QTest::qWaitForWindowActive(mainWindow));
  QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow->windowHandle());
}

void MainWindowFixture::cleanup() {
  closeErrorBoxes();
  delete mainWindow;
  mainWindow = nullptr;
  settingsDialog = nullptr;
  ui = {};
  settingsUi = {};
}

QStringList listLines(const MainWindow& window) {
  return findControl<QPlainTextEdit>(&window, "measurementList")->toPlainText().split(QLatin1Char('\n'));
}

QMessageBox* openErrorBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void closeErrorBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
  // Carries out deletions already asked for now, without waiting for the event loop, so the next
  // search of the top-level widgets does not meet them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setSpinText(QWidget* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->setText(text);
}

bool isBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

QImage onScreen(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage();
}
