#pragma once
// Clock readings as the program keeps them: the local time of day as a
// fraction of a day, and the conversion back to whole milliseconds.

#include <cstdint>

namespace kalvor {

// Local time of day as a fraction of a day in [0, 1). The date is never kept.
using ClockTime = double;

inline constexpr std::int32_t MsPerDay = 86'400'000;

// The double nearest to the given time of day divided by one day.
ClockTime clockTimeOf(int hours, int minutes, int seconds, int milliseconds);

// Same, from milliseconds since midnight (0 to 86 399 999).
ClockTime clockTimeFromMs(std::int32_t msOfDay);

// Whole milliseconds of a clock reading or of a difference of two readings:
// n = value * 86 400 000 rounded to nearest, ties to even; n mod one day for
// values >= 0, the magnitude of (n mod one day) for negative values.
// Result in 0 .. 86 399 999. Non-finite input gives 0.
std::int32_t timeOfDayMs(double value);

// Milliseconds from `earlier` to `later`, two readings at most a day apart;
// when midnight lies between them, the true length (not a day minus it).
std::int32_t elapsedMs(ClockTime later, ClockTime earlier);

// A difference of two millisecond-of-day values brought into 0 .. one day,
// so that an interval across midnight keeps its true length.
std::int32_t wrapDayMs(std::int64_t differenceMs);

}  // namespace kalvor
