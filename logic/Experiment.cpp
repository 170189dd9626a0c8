#include "Experiment.h"

namespace kalvor {

StartResult Experiment::start(const RunSettings& settings, ClockTime now,
                              std::string_view decimalSeparator) {
  // The run is set up first: a refused setting leaves everything as it was.
  StartResult result;
  result.Report = SetUpRun(fall_, random_, settings.DiameterText, settings.TubeDiameterCm,
                           settings.BallDensity, settings.LiquidDensity, settings.LiquidOption,
                           decimalSeparator);
  if (!result.Report.Accepted) return result;
  startTime_ = now;
  StopwatchReset(watch_);
  markDistance_ = settings.MarkDistanceCm;
  reached_ = {};
  result.Ball = FallAt(fall_, 1);
  return result;
}

TickResult Experiment::tick(ClockTime now, std::int32_t markDistanceCm) {
  TickResult result;
  const std::int32_t elapsed = ElapsedMs(now, startTime_);
  result.Stopwatch = StopwatchTick(watch_, now);
  result.Ball = FallAt(fall_, elapsed);
  markDistance_ = markDistanceCm;
  // The ball's top edge on or below a mark's row: a sinking ball reaches the
  // upper mark first; a ball that stays or rises reaches neither.
  const std::int64_t top = result.Ball.Top;
  result.Reached.Upper = !reached_.Upper && top >= UpperMarkY;
  result.Reached.Lower = !reached_.Lower && top >= LowerMarkY(markDistance_);
  reached_.Upper = reached_.Upper || result.Reached.Upper;
  reached_.Lower = reached_.Lower || result.Reached.Lower;
  return result;
}

std::optional<std::string> Experiment::press(ClockTime now) { return StopwatchPress(watch_, now); }

}  // namespace kalvor
