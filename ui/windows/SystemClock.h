#pragma once
// Where the main window takes the time of day from: the wall clock in the
// program, a clock the test sets in the tests.

#include "Clock.h"

class ClockSource {
public:
  virtual ~ClockSource() = default;
  // The local time of day now, to the millisecond.
  virtual kalvor::ClockTime now() const = 0;
};

class SystemClock final : public ClockSource {
public:
  kalvor::ClockTime now() const override;
};
