#pragma once
// The main window: the tube, the ball, the marks, the stopwatch and the list
// of actual diameters. It owns the experiment (kalvor::Experiment): it reads
// the settings dialog for it, drives it with the 100 ms timer on the wall
// clock, and draws what it gives back. It also owns what serves a student
// who cannot see it: the click at the marks, and what a screen reader is told.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Clock.h"
#include "Experiment.h"
#include "Labels.h"

class ClockSource;
class LatinMnemonics;
namespace Ui {
class MainWindow;
}
class QTimer;
class QWindow;
class SettingsDialog;

class MainWindow : public QWidget {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The settings dialog the window reads the experiment values from. The
  // window creates it as its child when it is first needed (opened, or asked
  // for here) and owns it; until then the window reads the form's values.
  SettingsDialog* settingsDialog();
  // Where the time of day comes from; null for the wall clock.
  void setClock(const ClockSource* clock);

signals:
  // The moments a student who cannot see the window is told of (by a
  // screen reader, or by a sound at the marks).
  // Start added this line to the list.
  void measurementListed(const QString& line);
  // The second press stopped the stopwatch: the reading with its unit's word.
  void stopwatchStopped(const QString& reading);
  // The drawn ball reached the mark's row; each mark once a run.
  void markReached(kalvor::Mark mark);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // Builds the form into the window; the tube's scene as the form draws it.
  kalvor::TubeScene setUpForm();
  // What the window does when it takes the focus over, when a button is
  // pressed and when the timer ticks.
  void windowActivated();
  void start();            // Start
  void advanceFall();      // a tick of the fall timer
  void toggleStopwatch();  // Start/Stop
  void showSettings();     // Nastavenia
  void chooseLanguage(int index);  // the language box

  // The language box shows the language the program is shown in; the
  // student's pick is kept once it is shown.
  void showLanguageChosen(const QString& code);
  // The language picked could not be shown (in a browser, offline, its
  // file did not come): the box goes back, and the student is told.
  void languageUnavailable(const QString& code);
  void focusWindowChanged(QWindow* focused);
  kalvor::ClockTime now() const;
  // Draws the ball where the run places it; at the end of the run the
  // timer stops.
  void placeBall(const kalvor::BallPlace& place);
  // Draws the marks at the settings' distance.
  void drawMarks();
  // Repaints the marks' rows after the lower one was drawn at `previous` cm.
  void repaintMarks(std::int32_t previous);
  // The row `y` of a mark (the scene's upperMarkY or lowerMarkY), across the
  // tube as the form places it.
  QRect markRow(int y) const;
  void updateMarkRow(std::int64_t y);
  void showStopwatch(const std::string& text);
  // The words of a refused setting's error box.
  QString refusalMessage(const kalvor::Refusal& refusal);
  // The settings as the dialog holds them now (its form's before it is built).
  kalvor::Settings settingsSet() const;
  // The marks' distance in the settings, cm: read at every tick, so without
  // the rest of them.
  int markDistanceSet() const;
  void clipBallToTube();

  const std::unique_ptr<Ui::MainWindow> ui;  // the form, MainWindow.ui
  QTimer* const fallTimer_;  // 100 ms animation clock, off until the first Start
  LatinMnemonics* latinMnemonics_ = nullptr;
  QPointer<SettingsDialog> settingsDialog_;  // null until first needed
  std::optional<NumberWithUnit> stopwatchDisplay_;
  QString languagePicked_;  // the student's pick until it is shown
  const ClockSource* clock_ = nullptr;

  bool marksDrawn_ = false;

  bool activatedOnce_ = false;
  QPointer<QWindow> lastFocusWindow_;
  // Last: made from the form, which setUpForm() builds first.
  kalvor::Experiment experiment_;
};
