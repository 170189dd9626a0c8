#pragma once
// Shared by the main window's tests: each test gets a new main window on the
// test's clock, shown and active, with its settings dialog built (as its
// first opening builds it), hidden. The tests start
// like every window test, through runInApplication() (RunInApplication.h).

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <cstdint>

#include "Controls.h"
#include "FakeClock.h"
#include "MainWindow.h"
#include "RunInApplication.h"
#include "SettingsDialog.h"

class MainWindowFixture : public QObject {
  Q_OBJECT

protected:
  FakeClock clock;
  MainWindow* mainWindow = nullptr;
  SettingsDialog* settingsDialog = nullptr;
  // Their controls, found by name.
  MainWindowControls ui;
  SettingsDialogControls settingsUi;

  // One tick of the window's timer, the clock advanced first.
  void tick(std::int32_t advanceMs = 100);

protected slots:
  void init();
  void cleanup();
};

// The list's lines.
QStringList listLines(const MainWindow& window);
// The error box on the screen, if any.
QMessageBox* openErrorBox();
void closeErrorBoxes();
// Types a text into a spin box's edit line, as a user would leave it.
void setSpinText(QWidget* spin, const QString& text);
bool isBlack(const QImage& image, int x, int y);
// What the window shows now. Unlike QWidget::grab(), which paints the whole
// window afresh, this keeps whatever an incomplete repaint left standing.
QImage onScreen(QWidget* window);
