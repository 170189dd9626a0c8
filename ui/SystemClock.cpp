/*
 * Turns the system's local time of day into a kalvor::ClockTime.
 */
#include "SystemClock.h"

#include <QTime>

// The milliseconds restart from 0 at midnight, so later readings can be smaller.
kalvor::ClockTime SystemClock::Now() const {
  return kalvor::ClockTimeFromMs(QTime::currentTime().msecsSinceStartOfDay());
}
