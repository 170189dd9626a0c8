#pragma once
// Keeping a window on its screen: where a window laid out at a fixed place
// would reach past the screen's available area, it moves just enough to lie
// inside it. It is never resized.

#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner for `frame` (the window with its frame) moved the least
// distance that puts it inside `available`. Where the window is wider or
// taller than the area, its left or top edge lines up with the area's, so the
// title bar stays within reach.
QPoint placeInside(const QRect& frame, const QRect& available);

// Moves a top-level window inside the available area of the screen it is on.
void keepOnScreen(QWidget* window);

// Keeps the window on its screen each time it is shown: just before it shows,
// and again once the window system has shown it, when the size of its frame
// is known.
void keepOnScreenWhenShown(QWidget* window);
