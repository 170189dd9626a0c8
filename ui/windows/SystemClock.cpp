/*
 * Converts Qt's count of milliseconds since local midnight, which restarts at 0 daily.
 */
#include "SystemClock.h"

#include <QTime>

kalvor::ClockTime SystemClock::now() const {
  return kalvor::clockTimeFromMs(QTime::currentTime().msecsSinceStartOfDay());
}
