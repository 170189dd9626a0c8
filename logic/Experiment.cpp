#include "Experiment.h"

namespace kalvor {

StartResult Experiment::start(const Settings& settings, ClockTime now,
                              std::string_view decimalSeparator) {
  // The run is set up first: a refused setting leaves everything as it was.
  StartResult result;
  result.report = setUpRun(fall_, random_, settings, decimalSeparator);
  if (!result.report.accepted) return result;
  startTime_ = now;
  stopwatchReset(watch_);
  markDistance_ = settings.markDistance;
  reached_ = {};
  fallAt(fall_, 1);
  result.ball = scene_.place(fall_);
  return result;
}

TickResult Experiment::tick(ClockTime now, std::int32_t markDistanceCm) {
  TickResult result;
  const std::int32_t elapsed = elapsedMs(now, startTime_);
  result.stopwatch = stopwatchTick(watch_, now);
  fallAt(fall_, elapsed);
  result.ball = scene_.place(fall_);
  markDistance_ = markDistanceCm;
  // The ball's top edge on or below a mark's row: a sinking ball reaches the
  // upper mark first; a ball that stays or rises reaches neither.
  const std::int64_t top = result.ball.top;
  result.reached.upper = !reached_.upper && top >= scene_.upperMarkY;
  result.reached.lower = !reached_.lower && top >= scene_.lowerMarkY(markDistance_);
  reached_.upper = reached_.upper || result.reached.upper;
  reached_.lower = reached_.lower || result.reached.lower;
  return result;
}

std::optional<std::string> Experiment::press(ClockTime now) { return stopwatchPress(watch_, now); }

}  // namespace kalvor
