// Clock readings: the fraction of a day, whole milliseconds and midnight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Clock.h"

namespace kalvor {
namespace {

// Checks the clock arithmetic in both directions: from a reading, held as a fraction of a day, to
// whole milliseconds and back, and from two readings to the time between them. Tables pin
// rounding, sign and extreme inputs, while loops over sampled milliseconds compare the functions
// with one another. A reading's sign is dropped by timeOfDayMs but wrapped by wrapDayMs, so the
// two differ for negative input. The elapsed-time tests rely on the wrapping kind, which makes a
// run over midnight come out right.
struct MsCase {
  const char* name;
  double value;
  std::int32_t expected;
};

class TimeOfDayMsTest : public ::testing::TestWithParam<MsCase> {};

TEST_P(TimeOfDayMsTest, GivesWholeMilliseconds) {
  EXPECT_EQ(timeOfDayMs(GetParam().value), GetParam().expected);
}

// k / 2048 with k odd times 86 400 000 is exactly k * 42 187.5, a half.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeOfDayMsTest,
    ::testing::Values(
        MsCase{"Midnight", 0.0, 0}, MsCase{"NegativeZero", -0.0, 0},
        MsCase{"Noon", 0.5, 43'200'000},
        MsCase{"LastMillisecond", clockTimeOf(23, 59, 59, 999), 86'399'999},
        MsCase{"TieRoundsUpToEven", 1.0 / 2048, 42'188},
        MsCase{"TieRoundsDownToEven", 3.0 / 2048, 126'562},
        MsCase{"JustBelowTie", std::nextafter(1.0 / 2048, 0.0), 42'187},
        MsCase{"JustAboveTie", std::nextafter(3.0 / 2048, 1.0), 126'563},
        MsCase{"NegativeTieUsesMagnitude", -1.0 / 2048, 42'188},
        MsCase{"NegativeTieDownUsesMagnitude", -3.0 / 2048, 126'562},
        // Not the mathematical modulo: -2 s gives 2 000, not a day minus 2 s.
        MsCase{"NegativeTwoSeconds", -2000.0 / 86'400'000, 2000},
        MsCase{"NegativeAcrossMidnight",
               clockTimeOf(0, 0, 1, 0) - clockTimeOf(23, 59, 59, 0), 86'398'000},
        MsCase{"RoundsUpToWholeDay", std::nextafter(1.0, 0.0), 0},
        MsCase{"OneDay", 1.0, 0}, MsCase{"DayAndAQuarter", 1.25, 21'600'000},
        MsCase{"MinusDayAndAQuarter", -1.25, 21'600'000},
        MsCase{"TenBillionDays", 1e10, 0},
        MsCase{"Infinity", std::numeric_limits<double>::infinity(), 0},
        MsCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every millisecond of the first and last minute and of the minute around
// noon, and a sample across the whole day.
std::vector<std::int32_t> sampleOfDay() {
  // The three minutes are interleaved and the stride's values follow, so the result is neither
  // sorted nor free of duplicates: 0 and 997 both occur twice.
  std::vector<std::int32_t> ms;
  for (std::int32_t m = 0; m < 60'000; ++m) {
    ms.push_back(m);
    // 43'170'000 is 11:59:30, so this minute runs to 12:00:29.999.
    ms.push_back(43'170'000 + m);
    ms.push_back(MsPerDay - 60'000 + m);
  }
  // 997 shares no factor with 1000, so the millisecond part changes at each step and takes on all
  // thousand values.
  for (std::int32_t m = 0; m < MsPerDay; m += 997) ms.push_back(m);
  return ms;
}

TEST(ClockTimeTest, RoundTripsThroughTimeOfDayMs) {
  for (std::int32_t m : sampleOfDay()) {
    // Integer division drops the smaller units: 43'170'000 gives 11 h, 59 min, 30 s and 0 ms.
    const int h = m / 3'600'000, min = m / 60'000 % 60, s = m / 1000 % 60, ms = m % 1000;
    const ClockTime t = clockTimeOf(h, min, s, ms);
    ASSERT_GE(t, 0.0);
    ASSERT_LT(t, 1.0);
    // Exact equality is meant: both ways of building a reading must give the same double, or
    // comparing readings made differently would fail.
    ASSERT_EQ(t, clockTimeFromMs(m)) << m;
    ASSERT_EQ(timeOfDayMs(t), m) << h << ':' << min << ':' << s << '.' << ms;
  }
}

TEST(TimeOfDayMsTest, HugeValuesStayWithinADay) {
  // At 1e300 neighbouring doubles lie far more than a day apart, so no time of day is meaningful
  // and only the range is checked.
  for (double v : {1e300, -1e300, 1e20 + 0.3, -123456789.123}) {
    const std::int32_t ms = timeOfDayMs(v);
    EXPECT_GE(ms, 0) << v;
    EXPECT_LT(ms, MsPerDay) << v;
  }
}

// EXPECT_EQ allows no tolerance, so the result must match a single division of the whole
// milliseconds by the day; adding separately rounded fractions could miss it in the last bit.
TEST(ClockTimeTest, IsTheNearestDouble) {
  EXPECT_EQ(clockTimeOf(12, 0, 0, 0), 0.5);
  EXPECT_EQ(clockTimeOf(6, 0, 0, 0), 0.25);
  EXPECT_EQ(clockTimeOf(0, 0, 0, 1), 1.0 / 86'400'000);
  EXPECT_EQ(clockTimeOf(23, 59, 59, 999), 86'399'999.0 / 86'400'000);
}

struct WrapCase {
  const char* name;
  std::int64_t difference;
  std::int32_t expected;
};

class WrapDayMsTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapDayMsTest, BringsIntoOneDay) {
  EXPECT_EQ(wrapDayMs(GetParam().difference), GetParam().expected);
}

// In C++ the remainder keeps the dividend's sign, so negative differences need a day added: 1000 -
// 86'399'000 is -86'398'000, which becomes 2000. An exact multiple must still give 0, not a whole
// day.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapDayMsTest,
    ::testing::Values(WrapCase{"Zero", 0, 0}, WrapCase{"Positive", 1230, 1230},
                      WrapCase{"LastOfDay", 86'399'999, 86'399'999},
                      WrapCase{"WholeDay", 86'400'000, 0},
                      WrapCase{"MinusOne", -1, 86'399'999},
                      WrapCase{"AcrossMidnight", 1000 - 86'399'000, 2000},
                      WrapCase{"MinusWholeDay", -86'400'000, 0},
                      WrapCase{"Smallest", std::numeric_limits<std::int64_t>::min(),
                               static_cast<std::int32_t>(
                                   std::numeric_limits<std::int64_t>::min() % 86'400'000 +
                                   86'400'000)},
                      WrapCase{"Largest", std::numeric_limits<std::int64_t>::max(),
                               static_cast<std::int32_t>(
                                   std::numeric_limits<std::int64_t>::max() % 86'400'000)}),
    [](const auto& info) { return std::string(info.param.name); });

// The later reading comes first. Equal readings give 0, so a full day cannot be told from no time,
// and 86'399'999 is the longest length.
TEST(ElapsedMsTest, TrueLengthAcrossMidnight) {
  EXPECT_EQ(elapsedMs(clockTimeOf(0, 0, 1, 0), clockTimeOf(23, 59, 59, 0)), 2000);
  EXPECT_EQ(elapsedMs(clockTimeOf(0, 0, 0, 0), clockTimeOf(23, 59, 59, 999)), 1);
  EXPECT_EQ(elapsedMs(clockTimeOf(10, 0, 0, 0), clockTimeOf(10, 0, 0, 0)), 0);
  EXPECT_EQ(elapsedMs(clockTimeOf(10, 0, 29, 600), clockTimeOf(10, 0, 0, 0)), 29'600);
  EXPECT_EQ(elapsedMs(clockTimeOf(23, 59, 59, 999), clockTimeOf(0, 0, 0, 0)), 86'399'999);
}

// Any two readings: the elapsed time is the later minus the earlier
// millisecond of the day, brought into one day.
TEST(ElapsedMsTest, MatchesTheMillisecondDifference) {
  const std::vector<std::int32_t> sample = sampleOfDay();
  // The strides cut some 266'000 samples to about 70'000 pairs; as neither is a multiple of 3,
  // both loops visit all three interleaved minutes.
  for (std::size_t i = 0; i < sample.size(); i += 1009) {
    for (std::size_t j = 0; j < sample.size(); j += 1013) {
      // The later reading may hold the smaller number, which stands for a run that passed
      // midnight.
      const std::int32_t earlier = sample[i], later = sample[j];
      ASSERT_EQ(elapsedMs(clockTimeFromMs(later), clockTimeFromMs(earlier)),
                wrapDayMs(std::int64_t{later} - earlier))
          << earlier << " -> " << later;
    }
  }
}

}  // namespace
}  // namespace kalvor
