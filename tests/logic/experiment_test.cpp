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

namespace kalvor {

// What a failed comparison of two experiments prints.
void PrintTo(const Experiment& e, std::ostream* os) {
  const FallState& f = e.fall();
  *os << "{radius " << f.Radius << ", densities " << f.BallDensity << "/" << f.LiquidDensity
      << ", viscosity " << f.Viscosity << ", velocity " << f.Velocity << ", ball " << f.BallX << ", "
      << f.BallY << "; seed " << e.random().Seed << "; presses " << e.stopwatch().PressCount << " ("
      << e.stopwatch().PressTimes[1] << ", " << e.stopwatch().PressTimes[2] << "); start "
      << e.startTime() << "; marks " << e.markDistance() << " cm, reached " << e.reached().Upper
      << "/" << e.reached().Lower << "}";
}

namespace {

constexpr std::int32_t TenOClock = 10 * 3'600'000;

// The settings dialog's defaults.
RunSettings Defaults() { return RunSettings{"3.5", 15, 2500, 1260, 1, 40}; }

// The lower mark's row as the window draws it: 6 pixels a centimetre below
// the upper mark at row 110.
std::int32_t LowerRow(std::int32_t distanceCm) { return 110 + 6 * distanceCm; }

// Where the fall model alone puts the ball `elapsedMs` after the first Start
// with these settings.
BallPlace ModelPlace(const RunSettings& s, std::int32_t elapsedMs) {
  FallState state;
  RandomUnit random;
  SetUpRun(state, random, s.DiameterText, s.TubeDiameterCm, s.BallDensity, s.LiquidDensity,
           s.LiquidOption, ".");
  return FallAt(state, elapsedMs);
}

// One experiment on a clock the test moves.
class ExperimentTest : public ::testing::Test {
 protected:
  Experiment run;
  std::int64_t ms = TenOClock;  // the clock; past midnight it reads the next day's time

  ClockTime Now() const { return ClockTimeFromMs(static_cast<std::int32_t>(ms % MsPerDay)); }
  StartResult Start(const RunSettings& settings = Defaults()) { return run.start(settings, Now()); }
  // A timer tick `advanceMs` after the last reading, the marks at `distanceCm`.
  TickResult Tick(std::int32_t advanceMs = 100, std::int32_t distanceCm = 40) {
    ms += advanceMs;
    return run.tick(Now(), distanceCm);
  }
  std::optional<std::string> Press(std::int32_t advanceMs = 0) {
    ms += advanceMs;
    return run.press(Now());
  }
};

TEST_F(ExperimentTest, BeforeTheFirstStartEverythingIsZero) {
  EXPECT_EQ(run, Experiment{});
  EXPECT_EQ(run.fall(), FallState{});
  EXPECT_EQ(run.random().Seed, 0u);
  EXPECT_EQ(run.stopwatch().PressCount, 0);
  EXPECT_EQ(run.startTime(), 0);
  EXPECT_EQ(run.markDistance(), 0);
  EXPECT_EQ(run.reached(), MarksReached{});
}

TEST_F(ExperimentTest, FirstStartPlacesTheBallAtTheTop) {
  const StartResult started = Start();
  ASSERT_TRUE(started.Report.Accepted);
  EXPECT_EQ(started.Report.Text, "2.8 mm");
  EXPECT_EQ(started.Ball.Left, 170);
  EXPECT_EQ(started.Ball.Top, 40);
  EXPECT_FALSE(started.Ball.Ended);
  EXPECT_EQ(run.startTime(), ClockTimeFromMs(TenOClock));
  EXPECT_EQ(run.markDistance(), 40);
  EXPECT_EQ(run.random().Seed, 1u);
  // Placed for 1 ms after Start.
  EXPECT_GT(run.fall().BallY, 40);
  EXPECT_LT(run.fall().BallY, 40.01);
}

TEST_F(ExperimentTest, FirstFiveStartsListTheKnownDiameters) {
  for (const char* line : {"2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"})
    EXPECT_EQ(Start().Report.Text, line);
}

TEST_F(ExperimentTest, ListLineUsesTheGivenSeparator) {
  run.start(Defaults(), Now(), ",");
  EXPECT_EQ(run.start(Defaults(), Now(), ",").Report.Text, "2,84 mm");
}

TEST_F(ExperimentTest, DefaultRunEndsJustBelowTheEndLine) {
  Start();
  std::int32_t elapsed = 0;
  TickResult tick;
  do {
    tick = Tick();
    elapsed += 100;
  } while (!tick.Ball.Ended && elapsed < 60'000);
  EXPECT_TRUE(tick.Ball.Ended);
  EXPECT_GE(elapsed, 29'400);
  EXPECT_LE(elapsed, 29'800);
  EXPECT_GE(tick.Ball.Top, 540);
  EXPECT_LE(tick.Ball.Top, 542);
  EXPECT_EQ(tick.Ball.Left, 170);
}

// Every tick places the ball by the clock, not by the number of ticks.
TEST_F(ExperimentTest, LateTicksJumpToWhereTheBallBelongs) {
  Start();
  Tick(100);
  const TickResult late = Tick(9'900);
  const BallPlace expected = ModelPlace(Defaults(), 10'000);
  EXPECT_EQ(late.Ball.Top, expected.Top);
  EXPECT_EQ(late.Ball.Left, expected.Left);
}

// The stopwatch answers Start/Stop and the ticks: it runs between the two
// presses and then holds the interval until the next Start's first tick.
TEST_F(ExperimentTest, StopwatchThroughARun) {
  Start();
  EXPECT_EQ(Tick().Stopwatch, "0.00");
  EXPECT_EQ(Press(4'000), std::nullopt);  // the ball passes the upper mark
  EXPECT_EQ(Tick(0).Stopwatch, "0.00");
  EXPECT_EQ(Tick(1'234).Stopwatch, "1.23");
  EXPECT_EQ(Press(14'200 - 1'234), "14.20");  // and the lower one
  EXPECT_EQ(Tick().Stopwatch, std::nullopt);  // the display keeps the interval
  EXPECT_EQ(Press(700), std::nullopt);        // later presses change nothing
  EXPECT_EQ(run.stopwatch().PressCount, 3);
  EXPECT_EQ(run.stopwatch().PressTimes[2], 14'200);

  // A new Start keeps the last interval on the display until its first tick.
  const Stopwatch before = run.stopwatch();
  ASSERT_TRUE(Start().Report.Accepted);
  EXPECT_EQ(run.stopwatch().PressCount, 0);
  EXPECT_EQ(run.stopwatch().PressTimes, before.PressTimes);
  EXPECT_EQ(Tick().Stopwatch, "0.00");
}

// Start during a run begins a new one at once, from the top: a new ball, a
// new line, the stopwatch and the marks anew.
TEST_F(ExperimentTest, StartDuringARunBeginsAgain) {
  Start();
  TickResult tick;
  for (int i = 0; i < 100; ++i) tick = Tick();
  ASSERT_GT(tick.Ball.Top, 200);
  ASSERT_TRUE(run.reached().Upper);
  Press();

  ms += 50;
  const StartResult again = Start();
  ASSERT_TRUE(again.Report.Accepted);
  EXPECT_EQ(again.Report.Text, "2.84 mm");
  EXPECT_EQ(again.Ball.Top, 40);
  EXPECT_EQ(run.startTime(), Now());
  EXPECT_EQ(run.stopwatch().PressCount, 0);
  EXPECT_EQ(run.reached(), MarksReached{});
  EXPECT_EQ(run.random().Seed, 134'775'814u);

  // The next tick is 100 ms into the new run, and the marks are reached anew.
  tick = Tick();
  EXPECT_LT(tick.Ball.Top, 50);
  std::int32_t upperAt = -1;
  for (std::int32_t elapsed = 200; elapsed <= 10'000 && upperAt < 0; elapsed += 100)
    if (Tick().Reached.Upper) upperAt = elapsed;
  EXPECT_GT(upperAt, 0);
}

// --- A refused Start --------------------------------------------------------

struct RefusedCase {
  std::string name;
  RunSettings settings;
  Refusal refusal;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusedCase> RefusedCases() {
  auto with = [](std::string name, Refusal refusal, auto change) {
    RunSettings s = Defaults();
    s.MarkDistanceCm = 60;  // a refused Start does not move the marks either
    change(s);
    return RefusedCase{std::move(name), s, refusal};
  };
  const Refusal notANumber{Setting::BallDiameter, Rule::DecimalNumber};
  const Refusal outside{Setting::BallDiameter, Rule::BallFitsTube, 1, 15'000};
  return {
      with("CommaInDiameter", notANumber, [](RunSettings& s) { s.DiameterText = "3,5"; }),
      with("LettersInDiameter", notANumber, [](RunSettings& s) { s.DiameterText = "abc"; }),
      with("EmptyDiameter", notANumber, [](RunSettings& s) { s.DiameterText = ""; }),
      with("DiameterZero", outside, [](RunSettings& s) { s.DiameterText = "0"; }),
      with("Diameter200", outside, [](RunSettings& s) { s.DiameterText = "200"; }),
      with("BallAsWideAsTube", outside, [](RunSettings& s) { s.DiameterText = "150"; }),
      with("LiquidNineteen", Refusal{Setting::Liquid, Rule::LiquidNumber, 1, 18},
           [](RunSettings& s) { s.LiquidOption = 19; }),
      with("TubeZero", Refusal{Setting::TubeDiameter, Rule::Positive},
           [](RunSettings& s) { s.TubeDiameterCm = 0; }),
      with("BallDensityZero", Refusal{Setting::BallDensity, Rule::Positive},
           [](RunSettings& s) { s.BallDensity = 0; }),
  };
}

class RefusedStartTest : public ExperimentTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStartTest, ChangesNothing) {
  // A run going on, its stopwatch started.
  Start();
  TickResult tick;
  for (int i = 0; i < 50; ++i) tick = Tick();
  Press();
  const Experiment before = run;

  ms += 300;
  const StartResult refused = Start(GetParam().settings);
  EXPECT_FALSE(refused.Report.Accepted);
  EXPECT_EQ(refused.Report.Refused, GetParam().refusal);
  EXPECT_EQ(refused.Report.Text, "");
  EXPECT_EQ(run, before);

  // The run goes on as before.
  const TickResult next = Tick(100);
  EXPECT_GT(next.Ball.Top, tick.Ball.Top);
  EXPECT_EQ(next.Ball.Top, ModelPlace(Defaults(), 5'400).Top);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedStartTest, ::testing::ValuesIn(RefusedCases()),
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
  Start();
  Press();  // the stopwatch started with the run
  TickResult tick;
  for (int i = 0; i < 150; ++i) tick = Tick();  // 15 s, 100 ms at a time
  EXPECT_FALSE(tick.Ball.Ended);
  const BallPlace expected = ModelPlace(Defaults(), 15'000);
  EXPECT_EQ(tick.Ball.Top, expected.Top);
  EXPECT_EQ(tick.Stopwatch, "15.00");
  EXPECT_EQ(Press(), "15.00");
}

INSTANTIATE_TEST_SUITE_P(Table, MidnightTest,
                         ::testing::Values(MidnightCase{"TenOClock", TenOClock},
                                           MidnightCase{"TenSecondsBeforeMidnight", MsPerDay - 10'000},
                                           MidnightCase{"OneMillisecondBeforeMidnight", MsPerDay - 1},
                                           MidnightCase{"AtMidnight", 0}),
                         [](const auto& info) { return info.param.name; });

// --- The marks ----------------------------------------------------------------

TEST_F(ExperimentTest, MarksFollowTheSettingsDistance) {
  Start();
  EXPECT_EQ(run.markDistance(), 40);
  Tick(100, 50);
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
  RunSettings settings;
  std::vector<DistanceChange> changes;  // in time order
  std::int32_t tickMs;                  // the timer's period; a late timer ticks seldom
  std::int32_t untilMs;
  bool upper;  // whether the ball reaches the mark at all
  bool lower;
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

RunSettings With(RunSettings s, std::int32_t ballDensity, std::int32_t distanceCm) {
  s.BallDensity = ballDensity;
  s.MarkDistanceCm = distanceCm;
  return s;
}

std::vector<MarksCase> MarksCases() {
  const RunSettings d = Defaults();
  return {
      {"DefaultRun", d, {}, 100, 30'000, true, true},
      {"Marks50CmApart", With(d, 2500, 50), {}, 100, 30'000, true, true},
      // The ball stops with its top edge at 540 to 542 (here 540): a mark
      // at 71 cm (row 536) is reached, one at 73 cm or more never.
      {"LowerMarkAt71Cm", With(d, 2500, 71), {}, 100, 60'000, true, true},
      {"LowerMarkAt73Cm", With(d, 2500, 73), {}, 100, 60'000, true, false},
      {"LowerMarkMovedDownAhead", d, {{10'000, 50}}, 100, 30'000, true, true},
      // Moved up behind the ball, the mark is reached on the next tick.
      {"LowerMarkMovedUpBehindTheBall", d, {{15'000, 10}}, 100, 30'000, true, true},
      // One tick late enough to pass both marks at once.
      {"OneLateTickPassesBoth", d, {}, 20'000, 20'000, true, true},
      {"BallAsHeavyAsTheLiquid", With(d, 1260, 40), {}, 100, 60'000, false, false},
      {"BallLighterThanTheLiquid", With(d, 800, 40), {}, 100, 60'000, false, false},
  };
}

class MarksReachedTest : public ExperimentTest, public ::testing::WithParamInterface<MarksCase> {};

// A mark is reached on the first tick that draws the ball's top edge on or
// below the mark's row, once a run; the rows are the model's own places.
TEST_P(MarksReachedTest, OnTheFirstTickThatDrawsTheBallThere) {
  const MarksCase& c = GetParam();
  ASSERT_TRUE(Start(c.settings).Report.Accepted);
  std::int32_t distance = c.settings.MarkDistanceCm;
  std::size_t nextChange = 0;
  std::int32_t upperAt = -1, lowerAt = -1;
  for (std::int32_t elapsed = c.tickMs; elapsed <= c.untilMs; elapsed += c.tickMs) {
    if (nextChange < c.changes.size() && elapsed >= c.changes[nextChange].fromMs)
      distance = c.changes[nextChange++].distanceCm;
    const TickResult tick = Tick(c.tickMs, distance);
    const std::int32_t top = ModelPlace(c.settings, elapsed).Top;
    ASSERT_EQ(tick.Ball.Top, top) << elapsed << " ms";
    const bool upperDue = upperAt < 0 && top >= 110;
    const bool lowerDue = lowerAt < 0 && top >= LowerRow(distance);
    EXPECT_EQ(tick.Reached.Upper, upperDue) << elapsed << " ms, top " << top;
    EXPECT_EQ(tick.Reached.Lower, lowerDue) << elapsed << " ms, top " << top;
    if (tick.Reached.Upper) upperAt = elapsed;
    if (tick.Reached.Lower) lowerAt = elapsed;
    EXPECT_EQ(run.reached(), (MarksReached{upperAt >= 0, lowerAt >= 0}));
    if (tick.Ball.Ended) break;
  }
  EXPECT_EQ(upperAt >= 0, c.upper) << upperAt;
  EXPECT_EQ(lowerAt >= 0, c.lower) << lowerAt;
}

INSTANTIATE_TEST_SUITE_P(Table, MarksReachedTest, ::testing::ValuesIn(MarksCases()),
                         [](const auto& info) { return info.param.name; });

// With the default settings the ball's top edge passes the upper mark at
// about 4.1 s and the lower one at about 18.3 s, the ticks 100 ms apart.
TEST_F(ExperimentTest, DefaultRunReachesTheMarksWhenTheGuideSays) {
  Start();
  std::int32_t upperAt = -1, lowerAt = -1;
  for (std::int32_t elapsed = 100; elapsed <= 30'000; elapsed += 100) {
    const TickResult tick = Tick();
    if (tick.Reached.Upper) upperAt = elapsed;
    if (tick.Reached.Lower) lowerAt = elapsed;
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
  void Fold(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211u;
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037u;
};

TEST(ExperimentAcrossPlatforms, ShowsTheSameEverywhere) {
  Experiment run;
  const ClockTime start = ClockTimeFromMs(TenOClock);
  Digest all;
  std::int64_t runs = 0, places = 0;
  std::size_t group = 0;
  std::string actualTable;
  bool differs = false;
  for (const char* diameter : Diameters)
    for (std::int32_t tube : Tubes) {
      Digest digest;
      const std::int64_t firstRun = runs + 1;
      for (const auto& density : Densities)
        for (std::int32_t option = 1; option <= LiquidOptionCount; ++option)
          for (int i = 0; i < StartsEach; ++i) {
            const RunSettings settings{diameter, tube, density[0], density[1], option, 40};
            const StartResult started = run.start(settings, start);
            ++runs;
            for (Digest* d : {&all, &digest}) d->Fold(started.Report.Text.data(), started.Report.Text.size());
            if (!started.Report.Accepted) continue;
            for (std::int32_t ms = 0; ms <= 60'000; ms += 40) {
              const BallPlace place = run.tick(ClockTimeFromMs(TenOClock + ms), 40).Ball;
              const std::int32_t shown[] = {place.Left, place.Top, place.Ended ? 1 : 0};
              for (Digest* d : {&all, &digest}) d->Fold(shown, sizeof shown);
              ++places;
              if (place.Ended) break;
            }
          }
      char row[96];
      std::snprintf(row, sizeof row, "    {\"%s\", %d, 0x%016llxu},\n", diameter, tube,
                    static_cast<unsigned long long>(digest.Value()));
      actualTable += row;
      ASSERT_LT(group, std::size(ExpectedGroups));
      const Group& expected = ExpectedGroups[group++];
      ASSERT_EQ(std::string(expected.diameter), diameter);
      ASSERT_EQ(expected.tubeCm, tube);
      if (digest.Value() != expected.digest) {
        ADD_FAILURE() << "runs " << firstRun << " to " << runs << " (diameter " << diameter
                      << " mm in the " << tube << " cm tube, all densities and liquids) "
                      << (differs ? "also show" : "are the first to show") << " something else";
        differs = true;
      }
    }
  EXPECT_EQ(group, std::size(ExpectedGroups));
  EXPECT_EQ(runs, 8 * 5 * 4 * 18 * 3);
  std::printf("%lld runs, %lld places, digest %016llx\n", static_cast<long long>(runs),
              static_cast<long long>(places), static_cast<unsigned long long>(all.Value()));
  // The digest of all the runs together, as the fall model gave it before
  // the runs were the experiment's.
  EXPECT_EQ(all.Value(), 0x5f2d2f2b67a8c2cbu);
  if (differs) std::printf("The groups' digests here:\n%s", actualTable.c_str());
}

}  // namespace
}  // namespace kalvor
