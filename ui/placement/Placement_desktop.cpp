// The main window on the desktop: framed as made, and kept on its screen as
// any window.

#include "Placement.h"

Qt::WindowFlags mainWindowFlags(Qt::WindowFlags flags) { return flags; }

void placeMainWindowWhenShown(QWidget* window) { keepOnScreenWhenShown(window); }
