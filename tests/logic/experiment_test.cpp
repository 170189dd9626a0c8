// The experiment at the bench without a window: Start, the timer's ticks,
// the stopwatch and the marks, on a clock the test sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "Experiment.h"
#include "TestTime.h"
#include "TubeRows.h"

namespace kalvor {

// What a failed comparison of two experiments prints.
void PrintTo(const Experiment& e, std::ostream* os) {
  const FallState& f = e.fall();
  *os << "{radius " << f.radius << ", densities " << f.ballDensity << "/" << f.liquidDensity
      << ", viscosity " << f.viscosity << ", at " << f.time << " s velocity " << f.velocity << ", depth "
      << f.depth << "; seed " << e.random().seed << "; presses " << e.stopwatch().pressCount << " ("
      << e.stopwatch().firstPressMs << ", " << e.stopwatch().intervalMs << "); start "
      << e.startTime() << "; marks " << e.markDistance() << " cm, reached " << e.reached().upper
      << "/" << e.reached().lower << "}";
}

namespace {

// The settings dialog's defaults.
Settings defaults() {
  return Settings{.ballDiameter = "3.5", .markDistance = 40, .tubeDiameter = 15, .ballDensity = 2500,
                  .liquidDensity = 1260, .liquid = 1};
}

// Where the fall model alone, drawn at the rows the window must show, puts
// the ball `elapsedMs` after the first Start with these settings.
BallPlace modelPlace(const Settings& s, std::int32_t elapsedMs) {
  FallState state;
  RandomUnit random;
  setUpRun(state, random, s, ".");
  fallAt(state, elapsedMs);
  return tubeAsDrawn().place(state);
}

// One experiment on a clock the test moves.
class ExperimentTest : public ::testing::Test {
 protected:
  Experiment run{tubeAsDrawn()};
  std::int64_t ms = TenOClock;  // the clock; past midnight it reads the next day's time

  ClockTime now() const { return clockTimeFromMs(static_cast<std::int32_t>(ms % MsPerDay)); }
  StartResult start(const Settings& settings = defaults()) { return run.start(settings, now()); }
  // A timer tick `advanceMs` after the last reading, the marks at `distanceCm`.
  TickResult tickAfter(std::int32_t advanceMs = 100, std::int32_t distanceCm = 40) {
    ms += advanceMs;
    return run.tick(now(), distanceCm);
  }
  std::optional<std::string> press(std::int32_t advanceMs = 0) {
    ms += advanceMs;
    return run.press(now());
  }
};

TEST_F(ExperimentTest, BeforeTheFirstStartEverythingIsZero) {
  EXPECT_EQ(run, Experiment{tubeAsDrawn()});
  EXPECT_EQ(run.scene(), tubeAsDrawn());
  EXPECT_EQ(run.fall(), FallState{});
  EXPECT_EQ(run.random().seed, 0u);
  EXPECT_EQ(run.stopwatch().pressCount, 0);
  EXPECT_EQ(run.startTime(), 0);
  EXPECT_EQ(run.markDistance(), 0);
  EXPECT_EQ(run.reached(), MarksReached{});
}

TEST_F(ExperimentTest, FirstStartPlacesTheBallAtTheTop) {
  const StartResult started = start();
  ASSERT_TRUE(started.report.accepted);
  EXPECT_EQ(started.report.text, "2.8 mm");
  EXPECT_EQ(started.ball.left, BallColumn);
  EXPECT_EQ(started.ball.top, BallStartRow);
  EXPECT_FALSE(started.ball.ended);
  EXPECT_EQ(run.startTime(), clockTimeFromMs(TenOClock));
  EXPECT_EQ(run.markDistance(), 40);
  EXPECT_EQ(run.random().seed, 1u);
  // Placed for 1 ms after Start.
  EXPECT_DOUBLE_EQ(run.fall().time, 0.001);
  EXPECT_GT(run.scene().ballY(run.fall()), BallStartRow);
  EXPECT_LT(run.scene().ballY(run.fall()), BallStartRow + 0.01);
}

TEST_F(ExperimentTest, FirstFiveStartsListTheKnownDiameters) {
  for (const char* line : {"2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"})
    EXPECT_EQ(start().report.text, line);
}

TEST_F(ExperimentTest, ListLineUsesTheGivenSeparator) {
  run.start(defaults(), now(), ",");
  EXPECT_EQ(run.start(defaults(), now(), ",").report.text, "2,84 mm");
}

TEST_F(ExperimentTest, DefaultRunEndsJustBelowTheEndLine) {
  start();
  std::int32_t elapsed = 0;
  TickResult tick;
  do {
    tick = tickAfter();
    elapsed += 100;
  } while (!tick.ball.ended && elapsed < 60'000);
  EXPECT_TRUE(tick.ball.ended);
  EXPECT_GE(elapsed, 29'400);
  EXPECT_LE(elapsed, 29'800);
  EXPECT_GE(tick.ball.top, EndRow);
  EXPECT_LE(tick.ball.top, EndRow + 2);
  EXPECT_EQ(tick.ball.left, BallColumn);
}

// Every tick places the ball by the clock, not by the number of ticks.
TEST_F(ExperimentTest, LateTicksJumpToWhereTheBallBelongs) {
  start();
  tickAfter(100);
  const TickResult late = tickAfter(9'900);
  const BallPlace expected = modelPlace(defaults(), 10'000);
  EXPECT_EQ(late.ball.top, expected.top);
  EXPECT_EQ(late.ball.left, expected.left);
}

// The stopwatch answers Start/Stop and the ticks: it runs between the two
// presses and then holds the interval until the next Start's first tick.
TEST_F(ExperimentTest, StopwatchThroughARun) {
  start();
  EXPECT_EQ(tickAfter().stopwatch, "0.00");
  EXPECT_EQ(press(4'000), std::nullopt);  // the ball passes the upper mark
  EXPECT_EQ(tickAfter(0).stopwatch, "0.00");
  EXPECT_EQ(tickAfter(1'234).stopwatch, "1.23");
  EXPECT_EQ(press(14'200 - 1'234), "14.20");  // and the lower one
  EXPECT_EQ(tickAfter().stopwatch, std::nullopt);  // the display keeps the interval
  EXPECT_EQ(press(700), std::nullopt);        // later presses change nothing
  EXPECT_EQ(run.stopwatch().pressCount, 3);
  EXPECT_EQ(run.stopwatch().intervalMs, 14'200);

  // A new Start keeps the last interval on the display until its first tick.
  const Stopwatch before = run.stopwatch();
  ASSERT_TRUE(start().report.accepted);
  EXPECT_EQ(run.stopwatch().pressCount, 0);
  EXPECT_EQ(run.stopwatch().firstPressMs, before.firstPressMs);
  EXPECT_EQ(run.stopwatch().intervalMs, before.intervalMs);
  EXPECT_EQ(tickAfter().stopwatch, "0.00");
}

// Start during a run begins a new one at once, from the top: a new ball, a
// new line, the stopwatch and the marks anew.
TEST_F(ExperimentTest, StartDuringARunBeginsAgain) {
  start();
  TickResult tick;
  for (int i = 0; i < 100; ++i) tick = tickAfter();
  ASSERT_GT(tick.ball.top, 200);
  ASSERT_TRUE(run.reached().upper);
  press();

  ms += 50;
  const StartResult again = start();
  ASSERT_TRUE(again.report.accepted);
  EXPECT_EQ(again.report.text, "2.84 mm");
  EXPECT_EQ(again.ball.top, BallStartRow);
  EXPECT_EQ(run.startTime(), now());
  EXPECT_EQ(run.stopwatch().pressCount, 0);
  EXPECT_EQ(run.reached(), MarksReached{});
  EXPECT_EQ(run.random().seed, 134'775'814u);

  // The next tick is 100 ms into the new run, and the marks are reached anew.
  tick = tickAfter();
  EXPECT_LT(tick.ball.top, BallStartRow + 10);
  std::int32_t upperAt = -1;
  for (std::int32_t elapsed = 200; elapsed <= 10'000 && upperAt < 0; elapsed += 100)
    if (tickAfter().reached.upper) upperAt = elapsed;
  EXPECT_GT(upperAt, 0);
}

// --- A refused Start --------------------------------------------------------

struct RefusedCase {
  std::string name;
  Settings settings;
  Refusal refusal;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusedCase> refusedCases() {
  auto with = [](std::string name, Refusal refusal, auto change) {
    Settings s = defaults();
    s.markDistance = 60;  // a refused Start does not move the marks either
    change(s);
    return RefusedCase{std::move(name), s, refusal};
  };
  const Refusal notANumber{Setting::BallDiameter, Rule::DecimalNumber};
  const Refusal outside{Setting::BallDiameter, Rule::BallFitsTube, 1, 15'000};
  return {
      with("CommaInDiameter", notANumber, [](Settings& s) { s.ballDiameter = "3,5"; }),
      with("LettersInDiameter", notANumber, [](Settings& s) { s.ballDiameter = "abc"; }),
      with("EmptyDiameter", notANumber, [](Settings& s) { s.ballDiameter = ""; }),
      with("DiameterZero", outside, [](Settings& s) { s.ballDiameter = "0"; }),
      with("Diameter200", outside, [](Settings& s) { s.ballDiameter = "200"; }),
      with("BallAsWideAsTube", outside, [](Settings& s) { s.ballDiameter = "150"; }),
      with("LiquidNineteen", Refusal{Setting::Liquid, Rule::InRange, 1, 18},
           [](Settings& s) { s.liquid = 19; }),
      with("TubeZero", Refusal{Setting::TubeDiameter, Rule::Positive},
           [](Settings& s) { s.tubeDiameter = 0; }),
      with("BallDensityZero", Refusal{Setting::BallDensity, Rule::Positive},
           [](Settings& s) { s.ballDensity = 0; }),
  };
}

class RefusedStartTest : public ExperimentTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStartTest, ChangesNothing) {
  // A run going on, its stopwatch started.
  start();
  TickResult tick;
  for (int i = 0; i < 50; ++i) tick = tickAfter();
  press();
  const Experiment before = run;

  ms += 300;
  const StartResult refused = start(GetParam().settings);
  EXPECT_FALSE(refused.report.accepted);
  EXPECT_EQ(refused.report.refused, GetParam().refusal);
  EXPECT_EQ(refused.report.text, "");
  EXPECT_EQ(run, before);

  // The run goes on as before.
  const TickResult next = tickAfter(100);
  EXPECT_GT(next.ball.top, tick.ball.top);
  EXPECT_EQ(next.ball.top, modelPlace(defaults(), 5'400).top);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedStartTest, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return info.param.name; });

// --- Midnight ------------------------------------------------------------------

// The clock gives the time of day without a date: a run that goes on over
// midnight keeps its true elapsed time, in the fall and on the stopwatch.
struct MidnightCase {
  std::string name;
  std::int32_t startMs;  // the time of day of Start
};

void PrintTo(const MidnightCase& c, std::ostream* os) { *os << c.name; }

class MidnightTest : public ExperimentTest, public ::testing::WithParamInterface<MidnightCase> {};

TEST_P(MidnightTest, RunGoesOnWithItsTrueElapsedTime) {
  ms = GetParam().startMs;
  start();
  press();  // the stopwatch started with the run
  TickResult tick;
  for (int i = 0; i < 150; ++i) tick = tickAfter();  // 15 s, 100 ms at a time
  EXPECT_FALSE(tick.ball.ended);
  const BallPlace expected = modelPlace(defaults(), 15'000);
  EXPECT_EQ(tick.ball.top, expected.top);
  EXPECT_EQ(tick.stopwatch, "15.00");
  EXPECT_EQ(press(), "15.00");
}

INSTANTIATE_TEST_SUITE_P(Table, MidnightTest,
                         ::testing::Values(MidnightCase{"TenOClock", TenOClock},
                                           MidnightCase{"TenSecondsBeforeMidnight", MsPerDay - 10'000},
                                           MidnightCase{"OneMillisecondBeforeMidnight", MsPerDay - 1},
                                           MidnightCase{"AtMidnight", 0}),
                         [](const auto& info) { return info.param.name; });

// --- The marks ----------------------------------------------------------------

TEST_F(ExperimentTest, MarksFollowTheSettingsDistance) {
  start();
  EXPECT_EQ(run.markDistance(), 40);
  tickAfter(100, 50);
  EXPECT_EQ(run.markDistance(), 50);
  run.setMarkDistance(60);
  EXPECT_EQ(run.markDistance(), 60);
  // Moving the marks touches nothing of the run.
  Experiment moved = run;
  moved.setMarkDistance(10);
  moved.setMarkDistance(60);
  EXPECT_EQ(moved, run);
}

// A change of the marks' distance during a run, from a tick on.
struct DistanceChange {
  std::int32_t fromMs;
  std::int32_t distanceCm;
};

struct MarksCase {
  std::string name;
  Settings settings;
  std::vector<DistanceChange> changes;  // in time order
  std::int32_t tickMs;                  // the timer's period; a late timer ticks seldom
  std::int32_t untilMs;
  bool upper;  // whether the ball reaches the mark at all
  bool lower;
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

Settings with(Settings s, std::int32_t ballDensity, std::int32_t distanceCm) {
  s.ballDensity = ballDensity;
  s.markDistance = distanceCm;
  return s;
}

std::vector<MarksCase> marksCases() {
  const Settings d = defaults();
  return {
      {"DefaultRun", d, {}, 100, 30'000, true, true},
      {"Marks50CmApart", with(d, 2500, 50), {}, 100, 30'000, true, true},
      // The ball stops with its top edge at 540 to 542 (here 540): a mark
      // at 71 cm (row 536) is reached, one at 73 cm or more never.
      {"LowerMarkAt71Cm", with(d, 2500, 71), {}, 100, 60'000, true, true},
      {"LowerMarkAt73Cm", with(d, 2500, 73), {}, 100, 60'000, true, false},
      {"LowerMarkMovedDownAhead", d, {{10'000, 50}}, 100, 30'000, true, true},
      // Moved up behind the ball, the mark is reached on the next tick.
      {"LowerMarkMovedUpBehindTheBall", d, {{15'000, 10}}, 100, 30'000, true, true},
      // One tick late enough to pass both marks at once.
      {"OneLateTickPassesBoth", d, {}, 20'000, 20'000, true, true},
      {"BallAsHeavyAsTheLiquid", with(d, 1260, 40), {}, 100, 60'000, false, false},
      {"BallLighterThanTheLiquid", with(d, 800, 40), {}, 100, 60'000, false, false},
  };
}

class MarksReachedTest : public ExperimentTest, public ::testing::WithParamInterface<MarksCase> {};

// A mark is reached on the first tick that draws the ball's top edge on or
// below the mark's row, once a run; the rows are the model's own places.
TEST_P(MarksReachedTest, OnTheFirstTickThatDrawsTheBallThere) {
  const MarksCase& c = GetParam();
  ASSERT_TRUE(start(c.settings).report.accepted);
  std::int32_t distance = c.settings.markDistance;
  std::size_t nextChange = 0;
  std::int32_t upperAt = -1, lowerAt = -1;
  for (std::int32_t elapsed = c.tickMs; elapsed <= c.untilMs; elapsed += c.tickMs) {
    if (nextChange < c.changes.size() && elapsed >= c.changes[nextChange].fromMs)
      distance = c.changes[nextChange++].distanceCm;
    const TickResult tick = tickAfter(c.tickMs, distance);
    const std::int32_t top = modelPlace(c.settings, elapsed).top;
    ASSERT_EQ(tick.ball.top, top) << elapsed << " ms";
    const bool upperDue = upperAt < 0 && top >= UpperMarkRow;
    const bool lowerDue = lowerAt < 0 && top >= lowerMarkRow(distance);
    EXPECT_EQ(tick.reached.upper, upperDue) << elapsed << " ms, top " << top;
    EXPECT_EQ(tick.reached.lower, lowerDue) << elapsed << " ms, top " << top;
    if (tick.reached.upper) upperAt = elapsed;
    if (tick.reached.lower) lowerAt = elapsed;
    EXPECT_EQ(run.reached(), (MarksReached{upperAt >= 0, lowerAt >= 0}));
    if (tick.ball.ended) break;
  }
  EXPECT_EQ(upperAt >= 0, c.upper) << upperAt;
  EXPECT_EQ(lowerAt >= 0, c.lower) << lowerAt;
}

INSTANTIATE_TEST_SUITE_P(Table, MarksReachedTest, ::testing::ValuesIn(marksCases()),
                         [](const auto& info) { return info.param.name; });

// With the default settings the ball's top edge passes the upper mark at
// about 4.1 s and the lower one at about 18.3 s, the ticks 100 ms apart.
TEST_F(ExperimentTest, DefaultRunReachesTheMarksWhenTheGuideSays) {
  start();
  std::int32_t upperAt = -1, lowerAt = -1;
  for (std::int32_t elapsed = 100; elapsed <= 30'000; elapsed += 100) {
    const TickResult tick = tickAfter();
    if (tick.reached.upper) upperAt = elapsed;
    if (tick.reached.lower) lowerAt = elapsed;
  }
  EXPECT_GE(upperAt, 4'000);
  EXPECT_LE(upperAt, 4'300);
  EXPECT_GE(lowerAt, 18'100);
  EXPECT_LE(lowerAt, 18'500);
}

// --- The same on every platform -------------------------------------------------

// What the user sees of many runs, folded into FNV-1a digests: every list
// line and every place of the ball, 40 ms apart, for 8 diameters, 5 tubes,
// 4 pairs of densities and all 18 liquids, three Starts each, one after
// the other as in one session. The digests were taken on Linux (x86-64);
// Windows and the page for web browsers must show the very same.
// (WebAssembly's long double is wider than x86-64's: a stored velocity may
// differ in its last bits, what is shown may not.)
constexpr const char* Diameters[] = {"0.5", "1", "2", "2.8", "3.5", "5", "7.25", "9"};
constexpr std::int32_t Tubes[] = {1, 2, 5, 15, 40};
constexpr std::int32_t Densities[][2] = {{2500, 1260}, {7800, 1260}, {2500, 900}, {11340, 13600}};
constexpr int StartsEach = 3;

// One group of runs: one diameter in one tube, all densities and liquids.
struct Group {
  const char* diameter;
  std::int32_t tubeCm;
  std::uint64_t digest;
};

// In the order the runs are made.
constexpr Group ExpectedGroups[] = {
    {"0.5", 1, 0xf5b8b3437c480cd0u},
    {"0.5", 2, 0xc30c31993bcfe552u},
    {"0.5", 5, 0x08dc14928a02f294u},
    {"0.5", 15, 0x2eeb8966f6b66b0bu},
    {"0.5", 40, 0xaea8016580a11a87u},
    {"1", 1, 0x7e5a7add983abe93u},
    {"1", 2, 0xa987039227942e21u},
    {"1", 5, 0x81fa7e00c7c6d272u},
    {"1", 15, 0xc35d91bfc819804eu},
    {"1", 40, 0xd1c7163b067f2574u},
    {"2", 1, 0xfc1bf589d6429494u},
    {"2", 2, 0x489d475765e3142du},
    {"2", 5, 0xec7f8956f4c26e32u},
    {"2", 15, 0xc94a100438ccb939u},
    {"2", 40, 0xaccc3d35127536eeu},
    {"2.8", 1, 0x1385eff009ce357eu},
    {"2.8", 2, 0x3750a7bed268e5dcu},
    {"2.8", 5, 0xd5db9bb2ab037bbcu},
    {"2.8", 15, 0xcf5ef904917cb2b6u},
    {"2.8", 40, 0x2fe697b9bcd25870u},
    {"3.5", 1, 0x169ee3b7efecbe63u},
    {"3.5", 2, 0x8598484c1ee5932fu},
    {"3.5", 5, 0xcec066c77434fffeu},
    {"3.5", 15, 0xbfe44c6ec9ab9093u},
    {"3.5", 40, 0xe92fb03b098be418u},
    {"5", 1, 0x787a742994d0eddfu},
    {"5", 2, 0xcff39664354e2935u},
    {"5", 5, 0xe73b8f05a02033eeu},
    {"5", 15, 0x73bdd4e25ddeaa7eu},
    {"5", 40, 0x7fa7d883ab1530a3u},
    {"7.25", 1, 0x6a315ec2a30751a6u},
    {"7.25", 2, 0x612ccf2fcf1f68a5u},
    {"7.25", 5, 0x818b3e435c2dce10u},
    {"7.25", 15, 0x35311712126385eeu},
    {"7.25", 40, 0x047f733778aaa4a8u},
    {"9", 1, 0x4a098199e685af04u},
    {"9", 2, 0x54e860dbabf7037cu},
    {"9", 5, 0xacfe658bd00a449du},
    {"9", 15, 0x17618de26289025du},
    {"9", 40, 0xdba4212848155657u},
};

class Digest {
 public:
  void fold(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211u;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037u;
};

TEST(ExperimentAcrossPlatforms, ShowsTheSameEverywhere) {
  Experiment run{tubeAsDrawn()};
  const ClockTime start = clockTimeFromMs(TenOClock);
  Digest all;
  std::int64_t runs = 0, places = 0;
  std::size_t group = 0;
  const auto hex = [](std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return std::string(text);
  };
  for (const char* diameter : Diameters)
    for (std::int32_t tube : Tubes) {
      Digest digest;
      const std::int64_t firstRun = runs + 1;
      for (const auto& density : Densities)
        for (std::int32_t liquid = 1; liquid <= LiquidCount; ++liquid)
          for (int i = 0; i < StartsEach; ++i) {
            const Settings settings{.ballDiameter = diameter, .markDistance = 40, .tubeDiameter = tube,
                                    .ballDensity = density[0], .liquidDensity = density[1], .liquid = liquid};
            const StartResult started = run.start(settings, start);
            ++runs;
            for (Digest* d : {&all, &digest}) d->fold(started.report.text.data(), started.report.text.size());
            if (!started.report.accepted) continue;
            for (std::int32_t ms = 0; ms <= 60'000; ms += 40) {
              const BallPlace place = run.tick(clockTimeFromMs(TenOClock + ms), 40).ball;
              const std::int32_t shown[] = {place.left, place.top, place.ended ? 1 : 0};
              for (Digest* d : {&all, &digest}) d->fold(shown, sizeof shown);
              ++places;
              if (place.ended) break;
            }
          }
      ASSERT_LT(group, std::size(ExpectedGroups));
      const Group& expected = ExpectedGroups[group++];
      ASSERT_EQ(std::string(expected.diameter), diameter);
      ASSERT_EQ(expected.tubeCm, tube);
      EXPECT_EQ(hex(digest.value()), hex(expected.digest))
          << "ExpectedGroups' row {\"" << diameter << "\", " << tube << "}: runs " << firstRun << " to " << runs
          << " (diameter " << diameter << " mm in the " << tube
          << " cm tube, all densities and liquids) show other list lines or ball places than on Linux";
    }
  EXPECT_EQ(group, std::size(ExpectedGroups));
  EXPECT_EQ(runs, 8 * 5 * 4 * 18 * 3);
  std::printf("%lld runs, %lld places, digest %016llx\n", static_cast<long long>(runs),
              static_cast<long long>(places), static_cast<unsigned long long>(all.value()));
  // The digest of all the runs together, as the fall model gave it before
  // the runs were the experiment's.
  EXPECT_EQ(hex(all.value()), hex(0x5f2d2f2b67a8c2cbu)) << "the digest of all the runs together";
}

}  // namespace
}  // namespace kalvor
