// The fall model: setting up a run, refusing bad settings and the fall
// itself, in metres and seconds and as the window draws it.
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
#include "TubeRows.h"
#include "TubeScene.h"

namespace kalvor {

// What a failed comparison of two states prints.
void PrintTo(const FallState& s, std::ostream* os) {
  *os << "{radius " << s.radius << ", densities " << s.ballDensity << "/" << s.liquidDensity
      << ", viscosity " << s.viscosity << ", at " << s.time << " s velocity " << s.velocity << ", depth "
      << s.depth << "}";
}

namespace {

// The dialog's defaults.
Settings defaults() {
  return Settings{.ballDiameter = "3.5", .markDistance = 40, .tubeDiameter = 15, .ballDensity = 2500,
                  .liquidDensity = 1260, .liquid = 1};
}

RunReport startRun(FallState& state, RandomUnit& random, const Settings& s,
                   const char* separator = ".") {
  return setUpRun(state, random, s, separator);
}

// The fall as the window draws it.
const TubeScene Tube = tubeAsDrawn();
// The ball's place `elapsedMs` after Start, as drawn.
BallPlace drawnAt(FallState& state, std::int32_t elapsedMs) {
  fallAt(state, elapsedMs);
  return Tube.place(state);
}
// The row of its top edge, not rounded.
double ballY(const FallState& state) { return Tube.ballY(state); }

std::uint32_t nextSeed(std::uint32_t seed) { return seed * 134775813u + 1u; }

TEST(RandomUnitTest, StartsFromSeedZero) {
  RandomUnit random;
  EXPECT_EQ(random.next(), 0x1p-32);
  EXPECT_EQ(random.seed, 1u);
  EXPECT_EQ(random.next(), 134775814.0 * 0x1p-32);
  random.seed = 0xFFFFFFFFu;
  const double u = random.next();
  EXPECT_EQ(random.seed, nextSeed(0xFFFFFFFFu));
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
    const RunReport report = startRun(state, random, defaults());
    EXPECT_TRUE(report.accepted);
    EXPECT_EQ(report.text, line);
  }
}

TEST_F(SetUpRunTest, FirstRunSetsTheParameters) {
  ASSERT_TRUE(startRun(state, random, defaults()).accepted);
  EXPECT_GT(state.radius, 0.0014);
  EXPECT_LT(state.radius, 0.0014 + 1e-12);
  EXPECT_EQ(state.ballDensity, 2500);
  EXPECT_EQ(state.liquidDensity, 1260);
  // 0.18 Pa.s times the wall factor 4.8 * 1.4 mm / 150 mm + 1.
  EXPECT_NEAR(state.viscosity, 0.188064, 1e-9);
  // Nothing of the fall is touched.
  EXPECT_EQ(state.time, 0);
  EXPECT_EQ(state.velocity, 0);
  EXPECT_EQ(state.depth, 0);
}

TEST_F(SetUpRunTest, WholeMillimetresHaveNoDecimals) {
  Settings s = defaults();
  s.ballDiameter = "5";
  EXPECT_EQ(startRun(state, random, s).text, "4 mm");
}

TEST_F(SetUpRunTest, ReportUsesTheGivenSeparator) {
  startRun(state, random, defaults(), ",");
  EXPECT_EQ(startRun(state, random, defaults(), ",").text, "2,84 mm");
}

TEST_F(SetUpRunTest, LastLiquidAndAnyLiquidDensity) {
  Settings s = defaults();
  s.liquid = 18;
  s.liquidDensity = -5;
  ASSERT_TRUE(startRun(state, random, s).accepted);
  EXPECT_EQ(state.liquidDensity, -5);
  EXPECT_NEAR(state.viscosity, 0.50 * (4.8 * state.radius / 0.15 + 1), 1e-12);
}

// Every liquid's viscosity, as the laboratory's table lists it, times the
// wall factor of the run's ball in its tube.
struct LiquidCase {
  std::int32_t liquid;
  double pascalSeconds;
};

void PrintTo(const LiquidCase& c, std::ostream* os) {
  *os << "liquid " << c.liquid << ", " << c.pascalSeconds << " Pa.s";
}

class ViscosityTableTest : public ::testing::TestWithParam<LiquidCase> {};

TEST_P(ViscosityTableTest, ListedValueTimesWallFactor) {
  FallState state;
  RandomUnit random;
  Settings s = defaults();
  s.liquid = GetParam().liquid;
  ASSERT_TRUE(startRun(state, random, s).accepted);
  const double wallFactor = 4.8 * state.radius / 0.15 + 1;
  EXPECT_NEAR(state.viscosity, GetParam().pascalSeconds * wallFactor, 1e-12);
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
                           return "Liquid" + std::to_string(info.param.liquid);
                         });

// --- Refused settings -------------------------------------------------------

// Which refusal a row expects: a diameter that is no number written with a
// point, one outside 0.01 mm to below the tube, or another field.
enum class Refused { DiameterFormat, DiameterRange, Tube, BallDensity, Liquid };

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

const std::vector<GoodText>& goodTexts() {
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

std::vector<std::string> partsOf(const std::string& text) {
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

std::string named(const std::string& prefix, const std::string& text) {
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

std::vector<RefusedCase> refusedCases() {
  auto diameter = [](std::string name, std::string text, Refused refusal, std::int32_t tube = 15) {
    Settings s = defaults();
    s.ballDiameter = std::move(text);
    s.tubeDiameter = tube;
    return RefusedCase{std::move(name), s, refusal};
  };
  auto with = [](std::string name, Refused refusal, auto change) {
    Settings s = defaults();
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
      with("TubeZero", Refused::Tube, [](Settings& s) { s.tubeDiameter = 0; }),
      with("TubeNegative", Refused::Tube, [](Settings& s) { s.tubeDiameter = -15; }),
      with("TubeBeforeBadDiameter", Refused::Tube, [](Settings& s) {
        s.tubeDiameter = 0;
        s.ballDiameter = "abc";
      }),
      with("BallDensityZero", Refused::BallDensity, [](Settings& s) { s.ballDensity = 0; }),
      with("BallDensityNegative", Refused::BallDensity,
           [](Settings& s) { s.ballDensity = std::numeric_limits<std::int32_t>::min(); }),
      with("LiquidZero", Refused::Liquid, [](Settings& s) { s.liquid = 0; }),
      with("LiquidNineteen", Refused::Liquid, [](Settings& s) { s.liquid = 19; }),
      with("LiquidNegative", Refused::Liquid, [](Settings& s) { s.liquid = -1; }),
  };
  for (const GoodText& good : goodTexts()) {
    for (const std::string& part : partsOf(good.text)) {
      if (good.acceptedParts.count(part) != 0) continue;
      const Refused refusal = good.outOfRangeParts.count(part) != 0 ? range : format;
      cases.push_back(
          diameter(named("Part" + std::to_string(cases.size()) + "_", part), part, refusal));
    }
  }
  return cases;
}

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << "diameter \"" << c.settings.ballDiameter << "\", tube " << c.settings.tubeDiameter << ", ball "
      << c.settings.ballDensity << ", liquid " << c.settings.liquid;
}

// What setUpRun reports for a row's refusal: the field, the rule it breaks
// and the rule's bounds. The window's test (mainwindow_run_test) reads the
// messages the window writes from it, word for word.
Refusal refusalOf(Refused refused, std::int32_t tube) {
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
    case Refused::Liquid:
      return Refusal{Setting::Liquid, Rule::InRange, 1, 18};
  }
  return Refusal{};
}

std::string described(const Refusal& r) {
  return "field " + std::to_string(static_cast<int>(r.field)) + ", rule " +
         std::to_string(static_cast<int>(r.broken)) + ", bounds " + std::to_string(r.low) + " to " +
         std::to_string(r.high);
}

class SetUpRunRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SetUpRunRefusedTest, ChangesNothingAndSaysWhy) {
  // A state left by an earlier run and its fall.
  FallState state;
  RandomUnit random;
  ASSERT_TRUE(startRun(state, random, defaults()).accepted);
  fallAt(state, 5000);
  const FallState before = state;
  const std::uint32_t seed = random.seed;

  const RunReport report = startRun(state, random, GetParam().settings);
  EXPECT_FALSE(report.accepted);
  const Refusal expected = refusalOf(GetParam().refusal, GetParam().settings.tubeDiameter);
  EXPECT_EQ(report.refused, expected) << described(report.refused) << " instead of " << described(expected);
  EXPECT_EQ(report.text, "");
  EXPECT_EQ(state, before);
  EXPECT_EQ(random.seed, seed);
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpRunRefusedTest, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return info.param.name; });

// --- Accepted diameter texts -------------------------------------------------

struct AcceptedCase {
  std::string name;
  std::string text;
  double millimetres;
};

std::vector<AcceptedCase> acceptedCases() {
  std::vector<AcceptedCase> cases = {
      {"LeadingBlank", " 3.5", 3.5},   {"TrailingBlank", "3.5 ", 3.5}, {"Plus", "+3.5", 3.5},
      {"Exponent", "35e-1", 3.5},      {"CapitalExponent", "3.5E0", 3.5},
      {"NoIntegerPart", ".5", 0.5},    {"Smallest", "0.01", 0.01},
      {"JustInsideTube", "149.99", 149.99},
  };
  for (const GoodText& good : goodTexts()) {
    cases.push_back({named("Whole" + std::to_string(cases.size()) + "_", good.text), good.text,
                     std::stod(good.text)});
    for (const std::string& part : good.acceptedParts)
      cases.push_back(
          {named("Part" + std::to_string(cases.size()) + "_", part), part, std::stod(part)});
  }
  return cases;
}

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SetUpRunAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(SetUpRunAcceptedTest, DrawsOnceAndReports) {
  FallState state;
  RandomUnit random;
  random.seed = 12345;
  Settings s = defaults();
  s.ballDiameter = GetParam().text;
  const RunReport report = startRun(state, random, s);
  EXPECT_TRUE(report.accepted) << described(report.refused);
  EXPECT_EQ(random.seed, nextSeed(12345));
  ASSERT_GE(report.text.size(), 3u);
  EXPECT_EQ(report.text.substr(report.text.size() - 3), " mm");
  const double nominalRadius = GetParam().millimetres / 2000;
  EXPECT_GE(state.radius, 0.8 * nominalRadius * (1 - 1e-12));
  EXPECT_LT(state.radius, 1.2 * nominalRadius);
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpRunAcceptedTest, ::testing::ValuesIn(acceptedCases()),
                         [](const auto& info) { return info.param.name; });

// Every listed accepted part really is a part of its good text.
TEST(GoodTextsTest, AcceptedPartsArePartsOfTheText) {
  for (const GoodText& good : goodTexts()) {
    const std::vector<std::string> parts = partsOf(good.text);
    for (const std::string& part : good.acceptedParts)
      EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << part;
  }
}

// --- The fall ---------------------------------------------------------------

class FallAtTest : public ::testing::Test {
 protected:
  FallState state;
  RandomUnit random;

  void setUpWith(std::int32_t ballDensity, std::int32_t liquidDensity) {
    Settings s = defaults();
    s.ballDensity = ballDensity;
    s.liquidDensity = liquidDensity;
    ASSERT_TRUE(startRun(state, random, s).accepted);
  }
  // The first millisecond at which the ball's top edge is below row `line`, or -1.
  std::int32_t firstPassing(double line, std::int32_t until) {
    for (std::int32_t a = 0; a <= until; ++a) {
      fallAt(state, a);
      if (ballY(state) > line) return a;
    }
    return -1;
  }
};

TEST_F(FallAtTest, StartsAtTheTop) {
  setUpWith(2500, 1260);
  BallPlace place = drawnAt(state, 0);
  EXPECT_EQ(state.velocity, 0);
  EXPECT_EQ(ballY(state), BallStartRow);
  EXPECT_EQ(place.left, BallColumn);
  EXPECT_EQ(place.top, BallStartRow);
  EXPECT_FALSE(place.ended);

  place = drawnAt(state, 1);
  EXPECT_GT(ballY(state), BallStartRow);
  EXPECT_LT(ballY(state), BallStartRow + 0.01);
  EXPECT_EQ(place.top, BallStartRow);
  EXPECT_FALSE(place.ended);
}

TEST_F(FallAtTest, PassesTheMarksAndTheEndLine) {
  setUpWith(2500, 1260);
  const std::int32_t upper = firstPassing(UpperMarkRow, 60'000);
  const std::int32_t lower = firstPassing(LowerMarkRow, 60'000);
  const std::int32_t end = firstPassing(EndRow, 60'000);
  EXPECT_NEAR(upper, 4100, 100);
  EXPECT_NEAR(lower, 18'300, 100);
  EXPECT_NEAR(end, 29'600, 100);
  // Terminal velocity about 2.8 cm/s.
  fallAt(state, 60'000);
  EXPECT_NEAR(state.velocity, 0.028, 0.001);

  // Ended exactly when the top edge is strictly below the end line.
  EXPECT_TRUE(drawnAt(state, end).ended);
  EXPECT_FALSE(drawnAt(state, end - 1).ended);
  EXPECT_LE(ballY(state), EndRow);
}

TEST_F(FallAtTest, TimerTicksEndJustBelowTheLine) {
  setUpWith(2500, 1260);
  fallAt(state, 1);
  BallPlace place;
  std::int32_t a = 0;
  do {
    a += 100;
    place = drawnAt(state, a);
  } while (!place.ended && a < 120'000);
  EXPECT_TRUE(place.ended);
  EXPECT_NEAR(a, 29'600, 200);
  EXPECT_GE(place.top, EndRow);
  EXPECT_LE(place.top, EndRow + 2);
}

TEST_F(FallAtTest, EqualDensitiesStayAtTheTop) {
  setUpWith(1260, 1260);
  for (std::int32_t a : {0, 1, 100, 30'000, 3'600'000, 86'399'999}) {
    const BallPlace place = drawnAt(state, a);
    EXPECT_EQ(state.velocity, 0) << a;
    EXPECT_EQ(ballY(state), BallStartRow) << a;
    EXPECT_EQ(place.top, BallStartRow) << a;
    EXPECT_FALSE(place.ended) << a;
  }
}

TEST_F(FallAtTest, LighterBallRisesWithoutEnd) {
  setUpWith(800, 1260);
  double previous = BallStartRow;
  for (std::int32_t a : {1'000, 10'000, 60'000, 3'600'000, 86'399'999}) {
    const BallPlace place = drawnAt(state, a);
    EXPECT_LT(state.velocity, 0) << a;
    EXPECT_LT(ballY(state), previous) << a;
    EXPECT_FALSE(place.ended) << a;
    previous = ballY(state);
  }
}

// A huge ball in a very dense liquid rises far beyond what a pixel position
// can hold: the position is clamped instead of overflowing.
TEST_F(FallAtTest, ExtremeRiseIsClampedToThePixelRange) {
  Settings s = defaults();
  s.ballDiameter = "999";
  s.tubeDiameter = 100;
  s.ballDensity = 1;
  s.liquidDensity = std::numeric_limits<std::int32_t>::max();
  ASSERT_TRUE(startRun(state, random, s).accepted);
  const BallPlace place = drawnAt(state, 86'399'999);
  EXPECT_TRUE(std::isfinite(ballY(state)));
  EXPECT_LT(ballY(state), -1e12);
  EXPECT_EQ(place.top, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(place.left, BallColumn);
  EXPECT_FALSE(place.ended);
}

TEST_F(FallAtTest, ExtremeFallIsClampedToThePixelRange) {
  Settings s = defaults();
  s.ballDiameter = "999";
  s.tubeDiameter = 100;
  s.ballDensity = std::numeric_limits<std::int32_t>::max();
  s.liquidDensity = std::numeric_limits<std::int32_t>::min();
  ASSERT_TRUE(startRun(state, random, s).accepted);
  const BallPlace place = drawnAt(state, 86'399'999);
  EXPECT_TRUE(std::isfinite(ballY(state)));
  EXPECT_EQ(place.top, std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(place.ended);
}

TEST_F(FallAtTest, WithoutASetUpTheBallRestsAtTheTop) {
  for (std::int32_t a : {0, 1, 29'600, 86'399'999}) {
    const BallPlace place = drawnAt(state, a);
    EXPECT_EQ(state.velocity, 0);
    EXPECT_EQ(ballY(state), BallStartRow);
    EXPECT_EQ(place.left, BallColumn);
    EXPECT_EQ(place.top, BallStartRow);
    EXPECT_FALSE(place.ended);
  }
  // Only a zero viscosity missing, as well.
  ASSERT_TRUE(startRun(state, random, defaults()).accepted);
  state.viscosity = 0;
  EXPECT_EQ(drawnAt(state, 10'000).top, BallStartRow);
}

// --- Where the ball is drawn ------------------------------------------------

// The state after the first Start after launch with these settings.
FallState firstRun(const Settings& s) {
  FallState state;
  RandomUnit random;
  startRun(state, random, s);  // refused, it leaves the state empty and the rows fail
  return state;
}

Settings largeBall() {
  Settings s = defaults();
  s.ballDiameter = "50";
  s.tubeDiameter = 100;
  return s;
}

// A ball whose top edge lands on a whole row and a half: Viscosity is
// 140 * 2r^2 * g * 8 with 2500 - 1240 = 9 * 140, so the terminal velocity is
// exactly 1/8 m/s, and at 1.5 s (k near 59) the ball has long reached it:
// its top edge at row 0.125 * 1.5 * 600 + 40 = 152.5.
FallState exactHalfAt1500Ms() {
  FallState state;
  state.radius = 0x1p-9;
  state.ballDensity = 2500;
  state.liquidDensity = 1240;
  state.viscosity = 140.0 * 2 * state.radius * state.radius * double{Gravity} * 8;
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
// The pixel top is that row rounded to the nearest integer, ties to even.
std::vector<PlaceCase> placeCases() {
  return {
      {"LargeBallAt100Ms", firstRun(largeBall()), 100, std::nullopt, 67.926644, 1e-6, 68},
      {"LargeBallAt500Ms", firstRun(largeBall()), 500, std::nullopt, 629.204197, 1e-6, 629},
      {"LargeBallAt1000Ms", firstRun(largeBall()), 1000, 3.224012, 1974.407346, 1e-6, 1974},
      {"FractionJustAboveHalf", firstRun(defaults()), 13'700, std::nullopt, 271.500575, 1e-6, 272},
      {"FractionNearOne", firstRun(defaults()), 21'600, std::nullopt, 404.993607, 1e-6, 405},
      {"ExactHalfToEven", exactHalfAt1500Ms(), 1500, 0.125, 152.5, 0, 152},
  };
}

class FallPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FallPlaceTest, VelocityAndPixelTop) {
  FallState state = GetParam().state;
  const BallPlace place = drawnAt(state, GetParam().elapsedMs);
  if (GetParam().velocity) {
    EXPECT_NEAR(state.velocity, *GetParam().velocity, 1e-6);
  }
  EXPECT_NEAR(ballY(state), GetParam().ballY, GetParam().ballYTolerance);
  // The depth in metres is the same fall, below the start at the drawing's scale.
  EXPECT_NEAR(state.depth, (GetParam().ballY - BallStartRow) / (PixelsPerCm * 100.0), 1e-8);
  EXPECT_EQ(place.top, GetParam().top);
  EXPECT_EQ(place.left, BallColumn);
}

INSTANTIATE_TEST_SUITE_P(Table, FallPlaceTest, ::testing::ValuesIn(placeCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
