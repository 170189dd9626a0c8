#include "TubeScene.h"

#include <cmath>
#include <limits>

#include "Numbers.h"

namespace kalvor {

namespace {

// A pixel position: the double rounded half-even and kept within int32.
std::int32_t toPixel(double value) {
  if (std::isnan(value)) return 0;
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  const long double rounded = roundHalfEven(value);
  if (rounded <= low) return low;
  if (rounded >= high) return high;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

// The depth is taken as the model makes it, velocity times time, and kept in
// long double into the row: the stored depth, rounded to a double first,
// would move some rows by their last bit, and a row that lies on a half
// could round the other way.
double TubeScene::ballY(const FallState& fall) const {
  return static_cast<double>(static_cast<long double>(fall.velocity) * fall.time * pixelsPerMetre() +
                             startY);
}

BallPlace TubeScene::place(const FallState& fall) const {
  const double y = ballY(fall);
  return BallPlace{ballX, toPixel(y), y > endY};
}

}  // namespace kalvor
