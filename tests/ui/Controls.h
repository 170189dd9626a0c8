#pragma once
// The controls of the main window and of the settings dialog, as the tests
// reach them: the forms are private to their windows, so a test finds each
// control by the object name the form gives it, as a screen reader or a
// style sheet would. A name the form does not have stops the test at once.
// The tests drive the windows through these controls, as the user would.

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QtGlobal>

#include "BallShape.h"
#include "MeasurementList.h"
#include "SpinBox.h"
#include "TubeFrame.h"
#include "TubeRows.h"

// The child of `window` of type T named `name`.
template <class T>
T* findControl(const QObject* window, const char* name) {
  T* control = window->findChild<T*>(QLatin1String(name));
  if (!control) qFatal("%s has no %s named %s", qPrintable(window->objectName()),
                       T::staticMetaObject.className(), name);
  return control;
}

// What the user does to a control: a click on a button with the mouse.
inline void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A timer fires once, as at the end of its period; it must be running.
inline void fire(QTimer* timer) {
  QVERIFY2(timer->isActive(), "a timer that is off does not tick");
  QTimerEvent event(timer->timerId());
  QCoreApplication::sendEvent(timer, &event);
}

// The main window's controls, named as in MainWindow.ui.
struct MainWindowControls {
  QLabel* titleLabel = nullptr;
  TubeFrame* tubeFrame = nullptr;
  BallShape* ball = nullptr;
  QPushButton* startButton = nullptr;
  QPushButton* stopwatchButton = nullptr;
  MeasurementList* measurementList = nullptr;
  QLabel* stopwatchReading = nullptr;
  QLabel* unitLabel = nullptr;
  QPushButton* settingsButton = nullptr;
  QComboBox* languageBox = nullptr;
  QTimer* fallTimer = nullptr;

  MainWindowControls() = default;
  explicit MainWindowControls(const QObject* window)
      : titleLabel(findControl<QLabel>(window, "titleLabel")),
        tubeFrame(findControl<TubeFrame>(window, "tubeFrame")),
        ball(findControl<BallShape>(window, "ball")),
        startButton(findControl<QPushButton>(window, "startButton")),
        stopwatchButton(findControl<QPushButton>(window, "stopwatchButton")),
        measurementList(findControl<MeasurementList>(window, "measurementList")),
        stopwatchReading(findControl<QLabel>(window, "stopwatchReading")),
        unitLabel(findControl<QLabel>(window, "unitLabel")),
        settingsButton(findControl<QPushButton>(window, "settingsButton")),
        languageBox(findControl<QComboBox>(window, "languageBox")),
        fallTimer(findControl<QTimer>(window, "fallTimer")) {}
};

// The settings dialog's controls, named as in SettingsDialog.ui.
struct SettingsDialogControls {
  QPushButton* okButton = nullptr;
  QLineEdit* diameterEdit = nullptr;
  SpinBox* distanceSpin = nullptr;
  SpinBox* tubeSpin = nullptr;
  SpinBox* ballDensitySpin = nullptr;
  SpinBox* liquidDensitySpin = nullptr;
  SpinBox* liquidSpin = nullptr;
  QLabel* diameterLabel = nullptr;

  SettingsDialogControls() = default;
  explicit SettingsDialogControls(const QObject* dialog)
      : okButton(findControl<QPushButton>(dialog, "okButton")),
        diameterEdit(findControl<QLineEdit>(dialog, "diameterEdit")),
        distanceSpin(findControl<SpinBox>(dialog, "distanceSpin")),
        tubeSpin(findControl<SpinBox>(dialog, "tubeSpin")),
        ballDensitySpin(findControl<SpinBox>(dialog, "ballDensitySpin")),
        liquidDensitySpin(findControl<SpinBox>(dialog, "liquidDensitySpin")),
        liquidSpin(findControl<SpinBox>(dialog, "liquidSpin")),
        diameterLabel(findControl<QLabel>(dialog, "diameterLabel")) {}
};
