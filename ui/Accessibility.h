#pragma once
// What screen readers get beyond Qt's own interfaces: the main window as a
// window with its caption, and our spin box as a spin box with a value and
// a range. Call once at start-up, before any window is created.

void installAccessibleFactories();
