#pragma once
// The one-button stopwatch: first press starts, second press stops and shows
// the interval; later presses are ignored until the next reset.

#include <cstdint>
#include <optional>
#include <string>

#include "Clock.h"

namespace kalvor {

struct Stopwatch {
  std::int32_t pressCount = 0;
  std::int32_t firstPressMs = 0;  // the time of day of the first press
  std::int32_t intervalMs = 0;    // the interval measured by the second press
  friend bool operator==(const Stopwatch&, const Stopwatch&) = default;
};

// Starts counting presses anew; the times and the display are left alone.
void stopwatchReset(Stopwatch& watch);

// A press at `now`; returns the new display text after the second press.
std::optional<std::string> stopwatchPress(Stopwatch& watch, ClockTime now);

// A timer tick at `tickTime`; returns the new display text, if any.
std::optional<std::string> stopwatchTick(const Stopwatch& watch, ClockTime tickTime);

}  // namespace kalvor
