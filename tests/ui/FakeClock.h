#pragma once
// A clock the tests set: the main window takes its time of day from it, so a
// run can be driven tick by tick, across midnight or into a failing clock.

#include <cstdint>
#include <stdexcept>

#include "Clock.h"
#include "SystemClock.h"
#include "TestTime.h"

class FakeClock final : public ClockSource {
public:
  std::int32_t ms = TenOClock;
  bool fail = false;
  kalvor::ClockTime now() const override {
    if (fail) throw std::runtime_error("Hodiny sa nedajú prečítať.");
    return kalvor::clockTimeFromMs(ms);
  }
};
