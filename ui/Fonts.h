#pragma once
// Font fallbacks for the faces the windows are designed with.

// Lets "MS Sans Serif", "Arial" and "Courier New" fall back to faces with the
// same metrics where they are missing. Call once, before creating any window.
void InstallFontSubstitutes();
