#include "Stopwatch.h"

#include <limits>

#include "Numbers.h"

namespace kalvor {

void stopwatchReset(Stopwatch& watch) { watch.pressCount = 0; }

std::optional<std::string> stopwatchPress(Stopwatch& watch, ClockTime now) {
  // Every press after the second is ignored, so the count may stop rising
  // at its limit without changing anything the user sees.
  if (watch.pressCount < std::numeric_limits<std::int32_t>::max()) ++watch.pressCount;
  if (watch.pressCount == 1) {
    watch.firstPressMs = timeOfDayMs(now);
    return std::nullopt;
  }
  if (watch.pressCount != 2) return std::nullopt;
  // An interval across midnight keeps its true length.
  watch.intervalMs = wrapDayMs(std::int64_t{timeOfDayMs(now)} - std::int64_t{watch.firstPressMs});
  return fixed2(watch.intervalMs);
}

std::optional<std::string> stopwatchTick(const Stopwatch& watch, ClockTime tickTime) {
  if (watch.pressCount == 0) return fixed2(0);
  if (watch.pressCount == 1)
    return fixed2(wrapDayMs(std::int64_t{timeOfDayMs(tickTime)} - watch.firstPressMs));
  return std::nullopt;  // the display keeps the measured interval
}

}  // namespace kalvor
