#include "Clock.h"

#include <cmath>

#include "Numbers.h"

namespace kalvor {

ClockTime clockTimeOf(int hours, int minutes, int seconds, int milliseconds) {
  const std::int64_t ms = std::int64_t{hours} * 3'600'000 + std::int64_t{minutes} * 60'000 +
                          std::int64_t{seconds} * 1000 + milliseconds;
  // Both operands are exact doubles, so the quotient is the double nearest
  // to the exact fraction of the day.
  return static_cast<double>(ms) / static_cast<double>(MsPerDay);
}

ClockTime clockTimeFromMs(std::int32_t msOfDay) { return clockTimeOf(0, 0, 0, msOfDay); }

std::int32_t timeOfDayMs(double value) {
  if (!std::isfinite(value)) return 0;
  const long double n = roundHalfEven(static_cast<long double>(value) * MsPerDay);
  // fmod keeps the sign of n (a truncated remainder) and is exact; for a
  // negative value the result is the remainder's magnitude.
  const long double remainder = std::fmod(n, static_cast<long double>(MsPerDay));
  return static_cast<std::int32_t>(std::fabs(remainder));
}

std::int32_t elapsedMs(ClockTime later, ClockTime earlier) {
  const double difference = later - earlier;
  if (difference >= 0) return timeOfDayMs(difference);
  // Across midnight timeOfDayMs gives a day minus the elapsed time.
  return (MsPerDay - timeOfDayMs(difference)) % MsPerDay;
}

std::int32_t wrapDayMs(std::int64_t differenceMs) {
  const std::int64_t remainder = differenceMs % MsPerDay;
  return static_cast<std::int32_t>(remainder < 0 ? remainder + MsPerDay : remainder);
}

}  // namespace kalvor
