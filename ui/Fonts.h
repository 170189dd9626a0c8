#pragma once
// Font fallbacks for the faces the windows are designed with.

// Lets "MS Sans Serif", "Arial" and "Courier New" fall back to faces with the
// same metrics where they are missing. Call once, before creating any window.
void InstallFontSubstitutes();

class QWidget;

// Gives the window and its controls the pixel sizes their form description
// names in the property fontPixelSize (a form's font property has point
// sizes only, which would follow the screen's DPI). Call right after setupUi.
void ApplyFontPixelSizes(QWidget* window);
