#pragma once
// Labels fit their caption: a label keeps its left edge and top, its width
// follows its text, growing or shrinking, and its height never falls below
// the one it was laid out with. A caption is never cut off. A caption that
// would reach into the control on its right (a translation longer than the
// form's text) grows to the left instead, from where the form ends it.

#include <QString>

class QLabel;
class QWidget;

// Fits one label to its current text; call it after changing the text.
void fitToText(QLabel* label);

// Fits every label of a window when the window is polished, before it is
// first shown, and again whenever a label's font or style changes.
void keepLabelsFitted(QWidget* window);

// Fits every label of a window now: after the window's texts changed (its
// language).
void fitLabels(QWidget* window);

// A number with its unit after it, as one reading in a column that ends at a
// given x (the unit ends left of it). The unit keeps its laid-out place while
// the number leaves a space's width before it, and follows the number at that
// distance when it grows longer; when the two would reach past the column,
// both take a smaller font, just small enough to fit. Every digit stays
// readable at any length.
class NumberWithUnit {
public:
  // Takes the labels' laid-out font and the unit's laid-out place.
  NumberWithUnit(QLabel* number, QLabel* unit, int columnEnd);

  // Shows a new number.
  void setNumber(const QString& text);

private:
  // Places both labels for the number shown, at the largest size that fits.
  void fit();
  // Shows both labels at this size, the unit after the number.
  void showAtSize(int pixelSize);

  QLabel* number_;
  QLabel* unit_;
  int columnEnd_;
  int unitHome_;
  int fullSize_;  // the laid-out font's pixel size
  int size_;      // the pixel size shown now
};
