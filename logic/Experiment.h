#pragma once
// The experiment at the bench: the runs that Start sets up, the ball's fall
// on the clock, the stopwatch and the marks' distance. It draws nothing and
// reads no window: the main window gives it the tube's scene as its form
// draws it, passes it the settings and the clock and shows what it gives
// back, so a whole run can be driven without a window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Clock.h"
#include "FallModel.h"
#include "Mark.h"
#include "Settings.h"
#include "Stopwatch.h"
#include "TubeScene.h"

namespace kalvor {

// The marks whose row the drawn ball's top edge has reached.
struct MarksReached {
  bool upper = false;
  bool lower = false;
  friend bool operator==(const MarksReached&, const MarksReached&) = default;
};

// What Start gives back.
struct StartResult {
  RunReport report;  // the line for the list, or the setting that was refused
  BallPlace ball;    // where the ball is drawn, 1 ms after Start (when accepted)
};

// What a tick of the fall timer gives back.
struct TickResult {
  BallPlace ball;  // where the ball is drawn; ball.ended: the run is over
  std::optional<std::string> stopwatch;  // the stopwatch's new text, if any
  // The marks the ball reached on this tick: each at most once a run, on
  // the first tick that draws the ball's top edge on or below its row.
  MarksReached reached;
};

class Experiment {
public:
  // The ball drawn and the marks reached as `scene` draws them.
  explicit Experiment(const TubeScene& scene) : scene_(scene) {}

  // Start: sets a new run up from the settings, also during a run. The list
  // line writes the actual diameter with `decimalSeparator`. Refused
  // settings change nothing at all: not the run going on, not the random
  // source, not the stopwatch, not the marks.
  StartResult start(const Settings& settings, ClockTime now,
                    std::string_view decimalSeparator = ".");

  // A tick of the fall timer at `now`: the stopwatch's running display, the
  // ball placed for the time since Start, and the marks drawn at
  // `markDistanceCm`, the distance the settings hold now (Settings::markDistance).
  TickResult tick(ClockTime now, std::int32_t markDistanceCm);

  // Start/Stop pressed at `now`; the stopwatch's new text, if any.
  std::optional<std::string> press(ClockTime now);

  // The marks are drawn at this distance from now on (cm).
  void setMarkDistance(std::int32_t distanceCm) { markDistance_ = distanceCm; }
  // The distance at which the lower mark was drawn last (cm); 0 before the first time.
  std::int32_t markDistance() const { return markDistance_; }

  const TubeScene& scene() const { return scene_; }
  const FallState& fall() const { return fall_; }
  const RandomUnit& random() const { return random_; }
  const Stopwatch& stopwatch() const { return watch_; }
  ClockTime startTime() const { return startTime_; }
  // The marks the ball has reached since the last Start.
  MarksReached reached() const { return reached_; }

  friend bool operator==(const Experiment&, const Experiment&) = default;

private:
  TubeScene scene_;
  FallState fall_;
  RandomUnit random_;
  Stopwatch watch_;
  ClockTime startTime_ = 0;
  std::int32_t markDistance_ = 0;
  MarksReached reached_;
};

}  // namespace kalvor
