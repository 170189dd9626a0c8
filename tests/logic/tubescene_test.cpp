// The tube's scene: the fall model's metres and seconds mapped to the rows
// and the column of a window, for numbers other than the main window's, so
// that what is mapped is the scene's given numbers and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "TubeScene.h"

namespace kalvor {
namespace {

// 200 pixels a metre; the ball in column 7, its top edge at row 1 at Start.
constexpr TubeScene Scene{.ballX = 7, .startY = 1, .pixelsPerCm = 2, .upperMarkY = 20, .endY = 101};

FallState at(double velocity, double time) {
  FallState fall;
  fall.velocity = velocity;
  fall.time = time;
  return fall;
}

struct PlaceCase {
  std::string name;
  FallState fall;
  double ballY;  // the row of the top edge, exactly
  BallPlace place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

std::vector<PlaceCase> placeCases() {
  return {
      {"AtStart", at(0, 0), 1, {7, 1, false}},
      {"Sunk5Cm", at(0.5, 0.1), 11, {7, 11, false}},
      // 0.0625 m is 12.5 rows below the start: 13.5, rounded to the even 14.
      {"HalfRoundsUpToEven", at(0.5, 0.125), 13.5, {7, 14, false}},
      // 0.1875 m: 37.5 + 1 = 38.5, rounded to the even 38.
      {"HalfRoundsDownToEven", at(0.75, 0.25), 38.5, {7, 38, false}},
      // On the end line the run goes on; below it, it ends.
      {"OnTheEndLine", at(0.5, 1), 101, {7, 101, false}},
      {"JustBelowTheEndLine", at(0.5, 1.0078125), 101.78125, {7, 102, true}},
      {"RisenAboveTheStart", at(-0.5, 1), -99, {7, -99, false}},
      {"RisenFarBeyondAPixel", at(-1e300, 1), -2e302, {7, Lowest, false}},
      {"SunkFarBeyondAPixel", at(1e300, 1), 2e302, {7, Highest, true}},
  };
}

class TubeScenePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TubeScenePlaceTest, RowColumnAndEnd) {
  const PlaceCase& c = GetParam();
  EXPECT_DOUBLE_EQ(Scene.ballY(c.fall), c.ballY);
  const BallPlace place = Scene.place(c.fall);
  EXPECT_EQ(place.left, c.place.left);
  EXPECT_EQ(place.top, c.place.top);
  EXPECT_EQ(place.ended, c.place.ended);
}

INSTANTIATE_TEST_SUITE_P(Table, TubeScenePlaceTest, ::testing::ValuesIn(placeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(TubeSceneTest, LowerMarkLiesTheDistanceBelowTheUpperOne) {
  EXPECT_EQ(Scene.pixelsPerMetre(), 200);
  EXPECT_EQ(Scene.lowerMarkY(0), 20);
  EXPECT_EQ(Scene.lowerMarkY(40), 100);
  // Far beyond any window, without overflow.
  EXPECT_EQ(Scene.lowerMarkY(Highest), 20 + 2 * std::int64_t{Highest});
}

TEST(TubeSceneTest, NotANumberIsDrawnAtRowZeroAndDoesNotEnd) {
  const BallPlace place = Scene.place(at(std::numeric_limits<double>::quiet_NaN(), 1));
  EXPECT_EQ(place.top, 0);
  EXPECT_FALSE(place.ended);
}

}  // namespace
}  // namespace kalvor
