#pragma once
// Where the main window must draw the run, in the window's pixels, as a
// student sees it: the ball's column, its top edge at Start, the marks' rows
// and the end line's. The C++ tests expect these, written down here rather
// than read from the program, so that a drawing that moves fails them. (The
// shell tests have theirs in tests/desktop.sh, the page's tests in
// tests/web/checks.mjs.)

#include <cstdint>

#include "TubeScene.h"

inline constexpr int BallColumn = 170;   // the ball's left edge
inline constexpr int BallStartRow = 40;  // the ball's top edge at Start
inline constexpr int PixelsPerCm = 6;    // in the fall as between the marks
inline constexpr int UpperMarkRow = 110;
// The lower mark's row `distanceCm` below the upper one.
constexpr int lowerMarkRow(std::int32_t distanceCm) { return UpperMarkRow + PixelsPerCm * distanceCm; }
// At the dialog's default distance, 40 cm.
inline constexpr int LowerMarkRow = 350;
static_assert(LowerMarkRow == lowerMarkRow(40));
// A ball whose top edge is below this row has ended its run.
inline constexpr int EndRow = 540;

// The scene that draws the run at these rows, for the tests without a window.
inline kalvor::TubeScene tubeAsDrawn() {
  return kalvor::TubeScene{.ballX = BallColumn, .startY = BallStartRow, .pixelsPerCm = PixelsPerCm,
                           .upperMarkY = UpperMarkRow, .endY = EndRow};
}
