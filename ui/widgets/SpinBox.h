#pragma once
// An integer edit box with up and down arrow buttons, with QSpinBox's names
// for its value, range and step.
//
// Unlike QSpinBox it neither validates nor clamps while the user types: the
// text stays as typed and value() reads it as an integer (minimum() when it
// is not one). The box puts an out-of-range number back into the range only
// when the focus moves from it to another control of the same window.

#include <QString>
#include <QWidget>

class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

class SpinBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
  // A held arrow button steps once after the first delay, then at every
  // interval until it is released.
  static constexpr int RepeatDelayMs = 400;
  static constexpr int RepeatIntervalMs = 100;

  explicit SpinBox(QWidget* parent = nullptr);

  int minimum() const { return minimum_; }
  // A text that is no integer reads as the new minimum from now on.
  void setMinimum(int minimum);
  int maximum() const { return maximum_; }
  void setMaximum(int maximum) { maximum_ = maximum; }
  int singleStep() const { return singleStep_; }
  void setSingleStep(int step) { singleStep_ = step; }

  // The text read as an integer: leading blanks, one sign, digits and nothing
  // after them. Any other text reads as minimum(). Not limited to the range.
  int value() const;
  // Writes the value, limited to minimum()..maximum(), into the text.
  void setValue(int value);

  // The text as typed.
  QString text() const;
  void setText(const QString& text);

  QLineEdit* lineEdit() const { return edit_; }
  QAbstractButton* upButton() const { return up_; }
  QAbstractButton* downButton() const { return down_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // What value() reads changed: by typing, a step, setValue() or setText(),
  // or a new minimum for a text that is no integer.
  void valueChanged(int value);
  // A typed character or committed text was refused (the user has heard a beep).
  void keyRefused();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The arrows' names, as screen readers say them, in the language shown.
  void nameArrows();
  void step(int direction);
  // Puts an integer text outside the range back to the nearer limit.
  void limit();
  // True when the key press must not reach the line edit.
  bool handleKey(QKeyEvent* key);
  // True when the committed text must not reach the line edit.
  bool handleInputMethod(QInputMethodEvent* input);
  // Whether every character of a typed text may go into the box.
  bool accepts(const QString& typed) const;
  // Tells the user a typed text was not taken.
  void refuse();
  bool focusMovesWithinWindow() const;
  void placeChildren();
  void copyAccessibleName();
  int limited(long long value) const;
  // Emits valueChanged when what value() reads is new.
  void noteValue();

  QLineEdit* edit_;
  QAbstractButton* up_;
  QAbstractButton* down_;
  int minimum_ = 0;
  int maximum_ = 100;
  int singleStep_ = 1;
  int notedValue_ = 0;  // the value valueChanged last told
};
