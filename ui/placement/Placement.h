#pragma once
// Keeping a window on its screen: where a window laid out at a fixed place
// would reach past the screen's available area, it moves just enough to lie
// inside it. It is never resized.
//
// The main window has a place of its own on each platform
// (Placement_desktop.cpp, Placement_wasm.cpp): on the desktop it is kept on
// its screen as any window; in a browser, where the page is its screen, it
// has no frame (the browser's tab carries the title) and is centred on the
// page, enlarged to the page's height on a page larger than the window.

#include <QPoint>
#include <QRect>
#include <Qt>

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

// The flags a main window made with `flags` has on this platform.
Qt::WindowFlags mainWindowFlags(Qt::WindowFlags flags);

// Keeps the main window in its place on this platform each time it is shown,
// and, in a browser, whenever the page changes its size.
void placeMainWindowWhenShown(QWidget* window);
