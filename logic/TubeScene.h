#pragma once
// How the main window draws the run: the fall model's metres and seconds
// mapped to the window's pixels, the rows of the marks and of the end line,
// and so when the drawn ball reaches each. The scene holds no numbers of its
// own: the main window reads them from its form (MainWindow.ui: the ball's
// column, the tube's rows and scale), and the tests write down the rows they
// expect the window to show.

#include <cstdint>

#include "FallModel.h"
#include "Mark.h"

namespace kalvor {

// The ball image's place in the window.
struct BallPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  bool ended = false;  // the top edge has passed the end line
};

// The tube as the window draws it, in the rows and columns of the window.
struct TubeScene {
  std::int32_t ballX = 0;        // the ball's left edge: its column
  std::int32_t startY = 0;       // the ball's top edge at Start, at depth 0
  std::int32_t pixelsPerCm = 0;  // the one scale, in the fall as between the marks
  std::int32_t upperMarkY = 0;   // the upper mark's row
  std::int32_t endY = 0;         // the run ends once the ball's top edge is below this row

  // The lower mark's row: `distanceCm` below the upper mark.
  std::int64_t lowerMarkY(std::int32_t distanceCm) const {
    return upperMarkY + std::int64_t{pixelsPerCm} * distanceCm;
  }
  double pixelsPerMetre() const { return pixelsPerCm * 100.0; }
  // The row of the ball's top edge where the fall model last placed it,
  // before it is rounded to a pixel.
  double ballY(const FallState& fall) const;
  // Where the ball is drawn: its top edge rounded to the nearest row, ties
  // to even, and kept within int32; and whether the run has ended.
  BallPlace place(const FallState& fall) const;

  friend bool operator==(const TubeScene&, const TubeScene&) = default;
};

}  // namespace kalvor
