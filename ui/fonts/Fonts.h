#pragma once
// Font fallbacks for the faces the windows are designed with.

// Lets "MS Sans Serif", "Arial" and "Courier New" fall back to faces with the
// same metrics where they are missing: the system's Liberation or Croscore
// faces, or those the program carries ("Kalvor Sans", "Kalvor Mono"). Call
// once, before creating any window.
void installFontSubstitutes();

// Adds the faces the program carries in its resources under :/fonts (the
// page for web browsers carries them; desktop builds use the system's) and
// makes Kalvor Sans the default face when there are any. Returns whether
// any was added. Call once, after the application object is made.
bool loadEmbeddedFonts();

class QWidget;

// Gives the window and its controls the pixel sizes their form description
// names in the property fontPixelSize (a form's font property has point
// sizes only, which would follow the screen's DPI), and each font the form
// names the face that draws it here: the family the form names where it is
// installed, or else its first substitute that is (installFontSubstitutes).
// Call right after setupUi.
void applyFontPixelSizes(QWidget* window);

// Gives the window its pixel size and face as soon as its form sets
// fontPixelSize on it, before the form creates the controls: a control that
// lays its text out as it is made (the list) then does so once, at the
// window's size, instead of first at the default size. Call right before
// setupUi, and applyFontPixelSizes after it.
void applyFontPixelSizeWhenSet(QWidget* window);
