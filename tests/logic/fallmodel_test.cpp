// The fall model: setting up a run, refusing bad settings and the fall itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FallModel.h"

namespace kalvor {

// What a failed comparison of two states prints.
void PrintTo(const FallState& s, std::ostream* os) {
  *os << "{radius " << s.Radius << ", densities " << s.BallDensity << "/" << s.LiquidDensity
      << ", viscosity " << s.Viscosity << ", velocity " << s.Velocity << ", ball " << s.BallX << ", "
      << s.BallY << "}";
}

namespace {

// The dialog's defaults.
struct Settings {
  std::string diameter = "3.5";
  std::int32_t tube = 15;
  std::int32_t ballDensity = 2500;
  std::int32_t liquidDensity = 1260;
  std::int32_t option = 1;
};

RunReport StartRun(FallState& state, RandomUnit& random, const Settings& s,
                const char* separator = ".") {
  return SetUpRun(state, random, s.diameter, s.tube, s.ballDensity, s.liquidDensity, s.option,
                  separator);
}

std::uint32_t NextSeed(std::uint32_t seed) { return seed * 134775813u + 1u; }

TEST(RandomUnitTest, StartsFromSeedZero) {
  RandomUnit random;
  EXPECT_EQ(random.next(), 0x1p-32);
  EXPECT_EQ(random.Seed, 1u);
  EXPECT_EQ(random.next(), 134775814.0 * 0x1p-32);
  random.Seed = 0xFFFFFFFFu;
  const double u = random.next();
  EXPECT_EQ(random.Seed, NextSeed(0xFFFFFFFFu));
  EXPECT_GE(u, 0.0);
  EXPECT_LT(u, 1.0);
}

class SetUpRunTest : public ::testing::Test {
 protected:
  FallState state;
  RandomUnit random;
};

TEST_F(SetUpRunTest, FirstFiveRunsWithDefaults) {
  const char* expected[] = {"2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"};
  for (const char* line : expected) {
    const RunReport report = StartRun(state, random, Settings{});
    EXPECT_TRUE(report.Accepted);
    EXPECT_EQ(report.Text, line);
  }
}

TEST_F(SetUpRunTest, FirstRunSetsTheParameters) {
  ASSERT_TRUE(StartRun(state, random, Settings{}).Accepted);
  EXPECT_GT(state.Radius, 0.0014);
  EXPECT_LT(state.Radius, 0.0014 + 1e-12);
  EXPECT_EQ(state.BallDensity, 2500);
  EXPECT_EQ(state.LiquidDensity, 1260);
  // 0.18 Pa.s times the wall factor 4.8 * 1.4 mm / 150 mm + 1.
  EXPECT_NEAR(state.Viscosity, 0.188064, 1e-9);
  // Nothing of the fall is touched.
  EXPECT_EQ(state.Velocity, 0);
  EXPECT_EQ(state.BallY, 0);
}

TEST_F(SetUpRunTest, WholeMillimetresHaveNoDecimals) {
  Settings s;
  s.diameter = "5";
  EXPECT_EQ(StartRun(state, random, s).Text, "4 mm");
}

TEST_F(SetUpRunTest, ReportUsesTheGivenSeparator) {
  StartRun(state, random, Settings{}, ",");
  EXPECT_EQ(StartRun(state, random, Settings{}, ",").Text, "2,84 mm");
}

TEST_F(SetUpRunTest, LastOptionAndAnyLiquidDensity) {
  Settings s;
  s.option = 18;
  s.liquidDensity = -5;
  ASSERT_TRUE(StartRun(state, random, s).Accepted);
  EXPECT_EQ(state.LiquidDensity, -5);
  EXPECT_NEAR(state.Viscosity, 0.50 * (4.8 * state.Radius / 0.15 + 1), 1e-12);
}

// Every liquid's viscosity, as the laboratory's table lists it, times the
// wall factor of the run's ball in its tube.
struct LiquidCase {
  std::int32_t option;
  double pascalSeconds;
};

void PrintTo(const LiquidCase& c, std::ostream* os) {
  *os << "option " << c.option << ", " << c.pascalSeconds << " Pa.s";
}

class ViscosityTableTest : public ::testing::TestWithParam<LiquidCase> {};

TEST_P(ViscosityTableTest, ListedValueTimesWallFactor) {
  FallState state;
  RandomUnit random;
  Settings s;
  s.option = GetParam().option;
  ASSERT_TRUE(StartRun(state, random, s).Accepted);
  const double wallFactor = 4.8 * state.Radius / 0.15 + 1;
  EXPECT_NEAR(state.Viscosity, GetParam().pascalSeconds * wallFactor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, ViscosityTableTest,
                         ::testing::Values(LiquidCase{1, 0.18}, LiquidCase{2, 0.28},
                                           LiquidCase{3, 0.38}, LiquidCase{4, 0.48},
                                           LiquidCase{5, 0.58}, LiquidCase{6, 0.11},
                                           LiquidCase{7, 0.21}, LiquidCase{8, 0.31},
                                           LiquidCase{9, 0.41}, LiquidCase{10, 0.51},
                                           LiquidCase{11, 0.15}, LiquidCase{12, 0.25},
                                           LiquidCase{13, 0.35}, LiquidCase{14, 0.45},
                                           LiquidCase{15, 0.55}, LiquidCase{16, 0.30},
                                           LiquidCase{17, 0.40}, LiquidCase{18, 0.50}),
                         [](const auto& info) {
                           return "Option" + std::to_string(info.param.option);
                         });

// --- Refused settings -------------------------------------------------------

// Which refusal a row expects: a diameter that is no number written with a
// point, one outside 0.01 mm to below the tube, or another field.
enum class Refused { DiameterFormat, DiameterRange, Tube, BallDensity, Option };

struct RefusedCase {
  std::string name;
  Settings settings;
  Refused refusal;
};

// Proper prefixes and suffixes of good texts. Which of them are numbers
// from 0.01 mm to below the 150 mm tube, and which are numbers outside that
// range, is worked out by hand here; the rest are no numbers at all.
struct GoodText {
  std::string text;
  std::set<std::string> acceptedParts;
  std::set<std::string> outOfRangeParts;
};

const std::vector<GoodText>& GoodTexts() {
  static const std::vector<GoodText> texts = {
      // Prefixes "", "3", "3.", "3.5", "3.5e"; suffixes ".5e0", "5e0", "e0", "0", "".
      {"3.5e0", {"3", "3.", "3.5", ".5e0", "5e0"}, {"0"}},
      // Prefixes "", " ", " +", " +3", " +3.", " +3.5";
      // suffixes "+3.5 ", "3.5 ", ".5 ", "5 ", " ", "".
      {" +3.5 ", {" +3", " +3.", " +3.5", "+3.5 ", "3.5 ", ".5 ", "5 "}, {}},
      // Prefixes "", "1", "12", "12.", "12.2", "12.25", "12.25E", "12.25E+";
      // suffixes "2.25E+1", ".25E+1", "25E+1" (250 mm: too big), "5E+1", "E+1", "+1", "1", "".
      {"12.25E+1",
       {"1", "12", "12.", "12.2", "12.25", "2.25E+1", ".25E+1", "5E+1", "+1", "1"},
       {"25E+1"}},
  };
  return texts;
}

std::vector<std::string> PartsOf(const std::string& text) {
  std::vector<std::string> parts;
  auto add = [&parts](std::string part) {
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  };
  for (std::size_t n = 0; n < text.size(); ++n) {
    add(text.substr(0, n));
    add(text.substr(text.size() - n));
  }
  return parts;
}

std::string Named(const std::string& prefix, const std::string& text) {
  std::string name = prefix;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    else if (c == '.') name += "Pt";
    else if (c == ' ') name += "Sp";
    else if (c == '+') name += "Plus";
    else if (c == '-') name += "Minus";
    else name += '_';
  }
  return name;
}

std::vector<RefusedCase> RefusedCases() {
  auto diameter = [](std::string name, std::string text, Refused refusal, std::int32_t tube = 15) {
    Settings s;
    s.diameter = std::move(text);
    s.tube = tube;
    return RefusedCase{std::move(name), s, refusal};
  };
  auto with = [](std::string name, Refused refusal, auto change) {
    Settings s;
    change(s);
    return RefusedCase{std::move(name), s, refusal};
  };
  constexpr Refused format = Refused::DiameterFormat;
  constexpr Refused range = Refused::DiameterRange;
  std::vector<RefusedCase> cases = {
      diameter("Empty", "", format),
      diameter("Blank", " ", format),
      diameter("DecimalComma", "3,5", format),
      diameter("WithUnit", "3.5 mm", format),
      diameter("Letters", "abc", format),
      diameter("Infinity", "inf", format),
      diameter("NotANumber", "nan", format),
      diameter("Hexadecimal", "0x1p1", format),
      diameter("DoubleMinus", "--3.5", format),
      diameter("TwoPoints", "3.5.1", format),
      // Too big for any number the program holds: not readable as one.
      diameter("Overflow", "1e400", format),
      diameter("Zero", "0", range),
      diameter("BelowHundredth", "0.009", range),
      diameter("Negative", "-3.5", range),
      diameter("AsWideAsTube", "150", range),
      diameter("WiderThanTube", "1e9", range),
      diameter("FitsOnlyAWiderTube", "100", range, 10),
      with("TubeZero", Refused::Tube, [](Settings& s) { s.tube = 0; }),
      with("TubeNegative", Refused::Tube, [](Settings& s) { s.tube = -15; }),
      with("TubeBeforeBadDiameter", Refused::Tube, [](Settings& s) {
        s.tube = 0;
        s.diameter = "abc";
      }),
      with("BallDensityZero", Refused::BallDensity, [](Settings& s) { s.ballDensity = 0; }),
      with("BallDensityNegative", Refused::BallDensity,
           [](Settings& s) { s.ballDensity = std::numeric_limits<std::int32_t>::min(); }),
      with("OptionZero", Refused::Option, [](Settings& s) { s.option = 0; }),
      with("OptionNineteen", Refused::Option, [](Settings& s) { s.option = 19; }),
      with("OptionNegative", Refused::Option, [](Settings& s) { s.option = -1; }),
  };
  for (const GoodText& good : GoodTexts()) {
    for (const std::string& part : PartsOf(good.text)) {
      if (good.acceptedParts.count(part) != 0) continue;
      const Refused refusal = good.outOfRangeParts.count(part) != 0 ? range : format;
      cases.push_back(
          diameter(Named("Part" + std::to_string(cases.size()) + "_", part), part, refusal));
    }
  }
  return cases;
}

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << "diameter \"" << c.settings.diameter << "\", tube " << c.settings.tube << ", ball "
      << c.settings.ballDensity << ", option " << c.settings.option;
}

// What SetUpRun reports for a row's refusal: the field, the rule it breaks
// and the rule's bounds. The window's test (mainwindow_run_test) reads the
// messages the window writes from it, word for word.
Refusal RefusalOf(Refused refused, std::int32_t tube) {
  switch (refused) {
    case Refused::DiameterFormat:
      return Refusal{Setting::BallDiameter, Rule::DecimalNumber};
    case Refused::DiameterRange:
      // From 0.01 mm up to the tube's diameter, in hundredths of a mm.
      return Refusal{Setting::BallDiameter, Rule::BallFitsTube, 1, std::int64_t{tube} * 1000};
    case Refused::Tube:
      return Refusal{Setting::TubeDiameter, Rule::Positive};
    case Refused::BallDensity:
      return Refusal{Setting::BallDensity, Rule::Positive};
    case Refused::Option:
      return Refusal{Setting::Liquid, Rule::LiquidNumber, 1, 18};
  }
  return Refusal{};
}

std::string Described(const Refusal& r) {
  return "field " + std::to_string(static_cast<int>(r.Field)) + ", rule " +
         std::to_string(static_cast<int>(r.Broken)) + ", bounds " + std::to_string(r.Low) + " to " +
         std::to_string(r.High);
}

class SetUpRunRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SetUpRunRefusedTest, ChangesNothingAndSaysWhy) {
  // A state left by an earlier run and its fall.
  FallState state;
  RandomUnit random;
  ASSERT_TRUE(StartRun(state, random, Settings{}).Accepted);
  FallAt(state, 5000);
  const FallState before = state;
  const std::uint32_t seed = random.Seed;

  const RunReport report = StartRun(state, random, GetParam().settings);
  EXPECT_FALSE(report.Accepted);
  const Refusal expected = RefusalOf(GetParam().refusal, GetParam().settings.tube);
  EXPECT_EQ(report.Refused, expected) << Described(report.Refused) << " instead of " << Described(expected);
  EXPECT_EQ(report.Text, "");
  EXPECT_EQ(state, before);
  EXPECT_EQ(random.Seed, seed);
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpRunRefusedTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return info.param.name; });

// --- Accepted diameter texts -------------------------------------------------

struct AcceptedCase {
  std::string name;
  std::string text;
  double millimetres;
};

std::vector<AcceptedCase> AcceptedCases() {
  std::vector<AcceptedCase> cases = {
      {"LeadingBlank", " 3.5", 3.5},   {"TrailingBlank", "3.5 ", 3.5}, {"Plus", "+3.5", 3.5},
      {"Exponent", "35e-1", 3.5},      {"CapitalExponent", "3.5E0", 3.5},
      {"NoIntegerPart", ".5", 0.5},    {"Smallest", "0.01", 0.01},
      {"JustInsideTube", "149.99", 149.99},
  };
  for (const GoodText& good : GoodTexts()) {
    cases.push_back({Named("Whole" + std::to_string(cases.size()) + "_", good.text), good.text,
                     std::stod(good.text)});
    for (const std::string& part : good.acceptedParts)
      cases.push_back(
          {Named("Part" + std::to_string(cases.size()) + "_", part), part, std::stod(part)});
  }
  return cases;
}

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SetUpRunAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(SetUpRunAcceptedTest, DrawsOnceAndReports) {
  FallState state;
  RandomUnit random;
  random.Seed = 12345;
  Settings s;
  s.diameter = GetParam().text;
  const RunReport report = StartRun(state, random, s);
  EXPECT_TRUE(report.Accepted) << Described(report.Refused);
  EXPECT_EQ(random.Seed, NextSeed(12345));
  ASSERT_GE(report.Text.size(), 3u);
  EXPECT_EQ(report.Text.substr(report.Text.size() - 3), " mm");
  const double nominalRadius = GetParam().millimetres / 2000;
  EXPECT_GE(state.Radius, 0.8 * nominalRadius * (1 - 1e-12));
  EXPECT_LT(state.Radius, 1.2 * nominalRadius);
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpRunAcceptedTest, ::testing::ValuesIn(AcceptedCases()),
                         [](const auto& info) { return info.param.name; });

// Every listed accepted part really is a part of its good text.
TEST(GoodTextsTest, AcceptedPartsArePartsOfTheText) {
  for (const GoodText& good : GoodTexts()) {
    const std::vector<std::string> parts = PartsOf(good.text);
    for (const std::string& part : good.acceptedParts)
      EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << part;
  }
}

// --- The fall ---------------------------------------------------------------

class FallAtTest : public ::testing::Test {
 protected:
  FallState state;
  RandomUnit random;

  void SetUpWith(std::int32_t ballDensity, std::int32_t liquidDensity) {
    Settings s;
    s.ballDensity = ballDensity;
    s.liquidDensity = liquidDensity;
    ASSERT_TRUE(StartRun(state, random, s).Accepted);
  }
  // The first millisecond at which BallY exceeds `line`, or -1.
  std::int32_t FirstPassing(double line, std::int32_t until) {
    for (std::int32_t a = 0; a <= until; ++a) {
      FallAt(state, a);
      if (state.BallY > line) return a;
    }
    return -1;
  }
};

TEST_F(FallAtTest, StartsAtTheTop) {
  SetUpWith(2500, 1260);
  BallPlace place = FallAt(state, 0);
  EXPECT_EQ(state.Velocity, 0);
  EXPECT_EQ(state.BallY, 40);
  EXPECT_EQ(place.Left, 170);
  EXPECT_EQ(place.Top, 40);
  EXPECT_FALSE(place.Ended);

  place = FallAt(state, 1);
  EXPECT_GT(state.BallY, 40);
  EXPECT_LT(state.BallY, 40.01);
  EXPECT_EQ(state.BallX, 170);
  EXPECT_EQ(place.Top, 40);
  EXPECT_FALSE(place.Ended);
}

TEST_F(FallAtTest, PassesTheMarksAndTheEndLine) {
  SetUpWith(2500, 1260);
  const std::int32_t upper = FirstPassing(110, 60'000);
  const std::int32_t lower = FirstPassing(350, 60'000);
  const std::int32_t end = FirstPassing(540, 60'000);
  EXPECT_NEAR(upper, 4100, 100);
  EXPECT_NEAR(lower, 18'300, 100);
  EXPECT_NEAR(end, 29'600, 100);
  // Terminal velocity about 2.8 cm/s.
  FallAt(state, 60'000);
  EXPECT_NEAR(state.Velocity, 0.028, 0.001);

  // Ended exactly when the top edge is strictly below the end line.
  EXPECT_TRUE(FallAt(state, end).Ended);
  EXPECT_FALSE(FallAt(state, end - 1).Ended);
  EXPECT_LE(state.BallY, 540);
}

TEST_F(FallAtTest, TimerTicksEndJustBelowTheLine) {
  SetUpWith(2500, 1260);
  FallAt(state, 1);
  BallPlace place;
  std::int32_t a = 0;
  do {
    a += 100;
    place = FallAt(state, a);
  } while (!place.Ended && a < 120'000);
  EXPECT_TRUE(place.Ended);
  EXPECT_NEAR(a, 29'600, 200);
  EXPECT_GE(place.Top, 540);
  EXPECT_LE(place.Top, 542);
}

TEST_F(FallAtTest, EqualDensitiesStayAtTheTop) {
  SetUpWith(1260, 1260);
  for (std::int32_t a : {0, 1, 100, 30'000, 3'600'000, 86'399'999}) {
    const BallPlace place = FallAt(state, a);
    EXPECT_EQ(state.Velocity, 0) << a;
    EXPECT_EQ(state.BallY, 40) << a;
    EXPECT_EQ(place.Top, 40) << a;
    EXPECT_FALSE(place.Ended) << a;
  }
}

TEST_F(FallAtTest, LighterBallRisesWithoutEnd) {
  SetUpWith(800, 1260);
  double previous = 40;
  for (std::int32_t a : {1'000, 10'000, 60'000, 3'600'000, 86'399'999}) {
    const BallPlace place = FallAt(state, a);
    EXPECT_LT(state.Velocity, 0) << a;
    EXPECT_LT(state.BallY, previous) << a;
    EXPECT_FALSE(place.Ended) << a;
    previous = state.BallY;
  }
}

// A huge ball in a very dense liquid rises far beyond what a pixel position
// can hold: the position is clamped instead of overflowing.
TEST_F(FallAtTest, ExtremeRiseIsClampedToThePixelRange) {
  Settings s;
  s.diameter = "999";
  s.tube = 100;
  s.ballDensity = 1;
  s.liquidDensity = std::numeric_limits<std::int32_t>::max();
  ASSERT_TRUE(StartRun(state, random, s).Accepted);
  const BallPlace place = FallAt(state, 86'399'999);
  EXPECT_TRUE(std::isfinite(state.BallY));
  EXPECT_LT(state.BallY, -1e12);
  EXPECT_EQ(place.Top, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(place.Left, 170);
  EXPECT_FALSE(place.Ended);
}

TEST_F(FallAtTest, ExtremeFallIsClampedToThePixelRange) {
  Settings s;
  s.diameter = "999";
  s.tube = 100;
  s.ballDensity = std::numeric_limits<std::int32_t>::max();
  s.liquidDensity = std::numeric_limits<std::int32_t>::min();
  ASSERT_TRUE(StartRun(state, random, s).Accepted);
  const BallPlace place = FallAt(state, 86'399'999);
  EXPECT_TRUE(std::isfinite(state.BallY));
  EXPECT_EQ(place.Top, std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(place.Ended);
}

TEST_F(FallAtTest, WithoutASetUpTheBallRestsAtTheTop) {
  for (std::int32_t a : {0, 1, 29'600, 86'399'999}) {
    const BallPlace place = FallAt(state, a);
    EXPECT_EQ(state.Velocity, 0);
    EXPECT_EQ(state.BallX, 170);
    EXPECT_EQ(state.BallY, 40);
    EXPECT_EQ(place.Left, 170);
    EXPECT_EQ(place.Top, 40);
    EXPECT_FALSE(place.Ended);
  }
  // Only a zero viscosity missing, as well.
  ASSERT_TRUE(StartRun(state, random, Settings{}).Accepted);
  state.Viscosity = 0;
  EXPECT_EQ(FallAt(state, 10'000).Top, 40);
}

// --- Where the ball is drawn ------------------------------------------------

// The state after the first Start after launch with these settings.
FallState FirstRun(const Settings& s) {
  FallState state;
  RandomUnit random;
  StartRun(state, random, s);  // refused, it leaves the state empty and the rows fail
  return state;
}

Settings LargeBall() {
  Settings s;
  s.diameter = "50";
  s.tube = 100;
  return s;
}

// A ball whose BallY lands on a whole number and a half: Viscosity is
// 140 * 2r^2 * g * 8 with 2500 - 1240 = 9 * 140, so the terminal velocity is
// exactly 1/8 m/s, and at 1.5 s (k near 59) the ball has long reached it:
// BallY = 0.125 * 1.5 * 600 + 40 = 152.5.
FallState ExactHalfAt1500Ms() {
  FallState state;
  state.Radius = 0x1p-9;
  state.BallDensity = 2500;
  state.LiquidDensity = 1240;
  state.Viscosity = 140.0 * 2 * state.Radius * state.Radius * double{Gravity} * 8;
  return state;
}

struct PlaceCase {
  std::string name;
  FallState state;
  std::int32_t elapsedMs;
  std::optional<double> velocity;  // m/s
  double ballY;
  double ballYTolerance;
  std::int32_t top;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name << " at " << c.elapsedMs << " ms"; }

// A 50 mm ball in a 100 cm tube is still far from its terminal velocity
// (5.48 m/s) after a second, so its rows hold the start of the fall; the
// figures were worked out from the model's formulas outside the program.
// The pixel top is BallY rounded to the nearest integer, ties to even.
std::vector<PlaceCase> PlaceCases() {
  return {
      {"LargeBallAt100Ms", FirstRun(LargeBall()), 100, std::nullopt, 67.926644, 1e-6, 68},
      {"LargeBallAt500Ms", FirstRun(LargeBall()), 500, std::nullopt, 629.204197, 1e-6, 629},
      {"LargeBallAt1000Ms", FirstRun(LargeBall()), 1000, 3.224012, 1974.407346, 1e-6, 1974},
      {"FractionJustAboveHalf", FirstRun(Settings{}), 13'700, std::nullopt, 271.500575, 1e-6, 272},
      {"FractionNearOne", FirstRun(Settings{}), 21'600, std::nullopt, 404.993607, 1e-6, 405},
      {"ExactHalfToEven", ExactHalfAt1500Ms(), 1500, 0.125, 152.5, 0, 152},
  };
}

class FallPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FallPlaceTest, VelocityAndPixelTop) {
  FallState state = GetParam().state;
  const BallPlace place = FallAt(state, GetParam().elapsedMs);
  if (GetParam().velocity) {
    EXPECT_NEAR(state.Velocity, *GetParam().velocity, 1e-6);
  }
  EXPECT_NEAR(state.BallY, GetParam().ballY, GetParam().ballYTolerance);
  EXPECT_EQ(place.Top, GetParam().top);
  EXPECT_EQ(place.Left, 170);
}

INSTANTIATE_TEST_SUITE_P(Table, FallPlaceTest, ::testing::ValuesIn(PlaceCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
