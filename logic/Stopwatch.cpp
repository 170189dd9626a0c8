#include "Stopwatch.h"

#include <limits>

#include "Numbers.h"

namespace kalvor {

void StopwatchReset(Stopwatch& watch) { watch.PressCount = 0; }

std::optional<std::string> StopwatchPress(Stopwatch& watch, ClockTime now) {
  // Every press after the second is ignored, so the count may stop rising
  // at its limit without changing anything the user sees.
  if (watch.PressCount < std::numeric_limits<std::int32_t>::max()) ++watch.PressCount;
  if (watch.PressCount == 1) {
    watch.PressTimes[1] = TimeOfDayMs(now);
    return std::nullopt;
  }
  if (watch.PressCount != 2) return std::nullopt;
  watch.PressTimes[2] = TimeOfDayMs(now);
  // An interval across midnight keeps its true length.
  watch.PressTimes[2] =
      WrapDayMs(std::int64_t{watch.PressTimes[2]} - std::int64_t{watch.PressTimes[1]});
  return Fixed2(watch.PressTimes[2]);
}

std::optional<std::string> StopwatchTick(const Stopwatch& watch, ClockTime tickTime) {
  if (watch.PressCount == 0) return Fixed2(0);
  if (watch.PressCount == 1)
    return Fixed2(WrapDayMs(std::int64_t{TimeOfDayMs(tickTime)} - watch.PressTimes[1]));
  return std::nullopt;  // the display keeps the measured interval
}

}  // namespace kalvor
