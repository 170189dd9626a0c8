// The one-button stopwatch: presses, the running display and midnight.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "Clock.h"
#include "Stopwatch.h"

namespace kalvor {
namespace {

// Drives the stopwatch with made-up clock times, so no test waits for or depends on the real
// clock. The first press stores its time, the second returns the interval as text, and further
// presses are only counted. Ticks return the running text until the second press and nothing after
// it. The press count in the Stopwatch selects among these phases, and a reset sets just that
// count back to zero. GoogleTest builds a new fixture, and so a new watch, for each test.
class StopwatchTest : public ::testing::Test {
 protected:
  Stopwatch watch;
};

TEST_F(StopwatchTest, MeasuresOneInterval) {
  // Before the first press a tick shows zero, whatever the clock says.
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(10, 0, 0, 0)), "0.00");

  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(10, 0, 4, 100)), std::nullopt);
  EXPECT_EQ(watch.pressCount, 1);
  // Milliseconds since midnight: 10 hours are 36,000,000, plus 4,100.
  EXPECT_EQ(watch.firstPressMs, 36'004'100);

  // The running display follows the clock, whenever a tick comes.
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(10, 0, 4, 100)), "0.00");
  // 105 ms have passed since the press, or 10.5 hundredths, and the half rounds up to 0.11.
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(10, 0, 4, 205)), "0.11");
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(10, 0, 18, 325)), "14.23");

  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(10, 0, 18, 430)), "14.33");
  EXPECT_EQ(watch.pressCount, 2);
  EXPECT_EQ(watch.firstPressMs, 36'004'100);
  // The interval is kept in milliseconds, 18,430 - 4,100 = 14,330; rounding applies to the text
  // alone.
  EXPECT_EQ(watch.intervalMs, 14'330);

  // After the second press ticks leave the measured interval shown.
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(10, 0, 19, 0)), std::nullopt);
}

TEST_F(StopwatchTest, LaterPressesAreIgnored) {
  stopwatchPress(watch, clockTimeOf(9, 0, 0, 0));
  stopwatchPress(watch, clockTimeOf(9, 0, 1, 230));
  // Taken after the second press, so it holds the finished measurement that later presses must
  // leave alone.
  const Stopwatch kept = watch;
  // The variable is both the expected count, starting at 3 after the two presses above, and the
  // second of the press, so each press comes at a new time.
  for (int press = 3; press <= 6; ++press) {
    EXPECT_EQ(stopwatchPress(watch, clockTimeOf(9, 0, press, 0)), std::nullopt);
    EXPECT_EQ(watch.pressCount, press);
    EXPECT_EQ(watch.firstPressMs, kept.firstPressMs);
    EXPECT_EQ(watch.intervalMs, kept.intervalMs);
    EXPECT_EQ(stopwatchTick(watch, clockTimeOf(9, 0, press, 50)), std::nullopt);
  }
}

TEST_F(StopwatchTest, PressCountStopsAtItsLimit) {
  // One below the limit, so the first press in the loop reaches it and the other two must leave it
  // there; one more increment would overflow a signed integer.
  watch.pressCount = std::numeric_limits<std::int32_t>::max() - 1;
  // Two different values, so a press that wrote to either field would be noticed.
  watch.firstPressMs = 111;
  watch.intervalMs = 222;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(stopwatchPress(watch, clockTimeOf(9, 0, i, 0)), std::nullopt);
  EXPECT_EQ(watch.pressCount, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(watch.firstPressMs, 111);
  EXPECT_EQ(watch.intervalMs, 222);
}

// A reset (at Start) leaves the last interval shown: only the first tick
// after it writes "0.00".
TEST_F(StopwatchTest, ResetKeepsTimesUntilTheFirstTick) {
  stopwatchPress(watch, clockTimeOf(9, 0, 0, 0));
  stopwatchPress(watch, clockTimeOf(9, 0, 1, 230));
  stopwatchPress(watch, clockTimeOf(9, 0, 2, 0));
  const Stopwatch kept = watch;

  stopwatchReset(watch);
  EXPECT_EQ(watch.pressCount, 0);
  EXPECT_EQ(watch.firstPressMs, kept.firstPressMs);
  EXPECT_EQ(watch.intervalMs, kept.intervalMs);
  // The old first press is still stored, and counting from it would show "5.10"; the zero count
  // makes the tick return "0.00".
  EXPECT_EQ(stopwatchTick(watch, clockTimeOf(9, 0, 5, 100)), "0.00");

  // A new measurement starts afresh.
  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(9, 0, 6, 0)), std::nullopt);
  // 2,005 ms from the new first press, rounded up at the half. Measured from the old press at
  // 9:00:00 it would be "8.01".
  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(9, 0, 8, 5)), "2.01");
}

// A first press with no run animated shows nothing; the second shows as usual.
TEST_F(StopwatchTest, PressesWithoutTicks) {
  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(15, 30, 0, 0)), std::nullopt);
  // One millisecond rounds to zero but still returns a text, unlike the first press, which returns
  // none.
  EXPECT_EQ(stopwatchPress(watch, clockTimeOf(15, 30, 0, 1)), "0.00");
}

struct IntervalCase {
  const char* name;
  ClockTime first;
  // May be earlier in the day than the first time; it then belongs to the next day.
  ClockTime second;
  const char* shown;
};

class StopwatchIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// Both the final interval (second press) and the running display (a tick at
// the same moment) show the same text.
TEST_P(StopwatchIntervalTest, ShowsTheTrueInterval) {
  const IntervalCase& c = GetParam();
  // Each check needs its own watch, because a second press would end the running display.
  Stopwatch running;
  stopwatchPress(running, c.first);
  EXPECT_EQ(stopwatchTick(running, c.second), c.shown);

  Stopwatch stopped;
  stopwatchPress(stopped, c.first);
  EXPECT_EQ(stopwatchPress(stopped, c.second), c.shown);
}

// Across midnight the plain difference is negative and a day is added: 1,000 - 86,399,000 +
// 86,400,000 = 2,000 ms, "2.00". Equal times mean zero, not a whole day. LongAcrossMidnight spans
// 1 h 30 min 15.125 s, which is 5,415.125 s and rounds up to "5415.13".
INSTANTIATE_TEST_SUITE_P(
    Table, StopwatchIntervalTest,
    ::testing::Values(
        IntervalCase{"Exact", clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 1, 230), "1.23"},
        IntervalCase{"HalfUp", clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 1, 225), "1.23"},
        IntervalCase{"FiveMs", clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 0, 5), "0.01"},
        IntervalCase{"FourMs", clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 0, 4), "0.00"},
        IntervalCase{"SameMoment", clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 0, 0), "0.00"},
        IntervalCase{"AcrossMidnight", clockTimeOf(23, 59, 59, 0), clockTimeOf(0, 0, 1, 0),
                     "2.00"},
        IntervalCase{"OneMsAcrossMidnight", clockTimeOf(23, 59, 59, 999),
                     clockTimeOf(0, 0, 0, 0), "0.00"},
        IntervalCase{"AtMidnight", clockTimeOf(23, 59, 58, 500), clockTimeOf(0, 0, 0, 0),
                     "1.50"},
        IntervalCase{"LongAcrossMidnight", clockTimeOf(23, 0, 0, 0),
                     clockTimeOf(0, 30, 15, 125), "5415.13"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvor
