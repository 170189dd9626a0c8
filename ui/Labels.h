#pragma once
// Labels fit their caption: a label keeps its left edge and top, its width
// follows its text, growing or shrinking, and its height never falls below
// the one it was laid out with. A caption is never cut off.

class QLabel;
class QWidget;

// Fits one label to its current text; call it after changing the text.
void FitToText(QLabel* label);

// Fits every label of a window now, and again whenever a label's font or
// style changes.
void KeepLabelsFitted(QWidget* window);
