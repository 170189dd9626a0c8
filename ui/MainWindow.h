#pragma once
// The main window: the tube, the ball, the marks, the stopwatch and the list
// of actual diameters. It owns the run: Start sets it up through the fall
// model, the timer moves the ball on the wall clock.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "Clock.h"
#include "FallModel.h"
#include "Labels.h"
#include "Stopwatch.h"
#include "ui_MainWindow.h"

class ClockSource;
class QTimer;
class QWindow;
class TForm2;

class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT
public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The settings dialog the window reads the experiment values from.
  void SetSettings(TForm2* settings);
  // Where the time of day comes from; null for the wall clock.
  void SetClock(const ClockSource* clock);

  QTimer* const Timer1;  // 100 ms animation clock, off until the first Start

  // Event handlers.
  void FormActivate();
  void Button1Click();  // Start
  void Timer1Timer();
  void Button3Click();  // stopwatch Start/Stop
  void Button2Click();  // Settings

  void MoveBall(std::int32_t elapsedMs);
  void DrawMarks();

  // The run state, for the tests.
  const kalvor::FallState& Fall() const { return fall_; }
  const kalvor::Stopwatch& Watch() const { return watch_; }
  kalvor::ClockTime StartTime() const { return startTime_; }
  kalvor::ClockTime TickTime() const { return tickTime_; }
  std::int32_t MarkDistance() const { return markDistance_; }

  static constexpr int UpperMarkY = 110;
  static constexpr int MarkLeft = 120;
  static constexpr int MarkWidth = 120;  // the marks end just left of x = 240
  static constexpr int PixelsPerCm = 6;

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // Runs one handler; an unexpected error ends it and is shown in an error box.
  void Guarded(void (TForm1::*handler)());
  void OnFocusWindowChanged(QWindow* now);
  kalvor::ClockTime Now() const;
  void UpdateMarkRow(std::int64_t y);
  void ShowStopwatch(const std::string& text);
  void ClipBallToTube();

  QPointer<TForm2> settings_;
  std::optional<NumberWithUnit> stopwatchDisplay_;
  const ClockSource* clock_ = nullptr;

  kalvor::FallState fall_;
  kalvor::RandomUnit random_;
  kalvor::Stopwatch watch_;
  kalvor::ClockTime startTime_ = 0;
  kalvor::ClockTime tickTime_ = 0;
  std::int32_t markDistance_ = 0;
  bool marksDrawn_ = false;

  bool activatedOnce_ = false;
  QPointer<QWindow> lastFocusWindow_;
};
