#pragma once
// An integer edit box with up and down arrow buttons.
//
// Unlike QSpinBox it neither validates nor clamps while the user types: the
// text stays as typed and Value reads it as an integer (MinValue when it is
// not one). The box puts an out-of-range number back into the range only when
// the focus moves from it to another control of the same window.

#include <QString>
#include <QWidget>

class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

class SpinBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
  Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
  Q_PROPERTY(int Increment READ Increment WRITE setIncrement)
  Q_PROPERTY(int Value READ Value WRITE setValue USER true)

public:
  // A held arrow button steps once after the first delay, then at every
  // interval until it is released.
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 100;

  explicit SpinBox(QWidget* parent = nullptr);

  int MinValue() const { return minValue_; }
  void setMinValue(int value) { minValue_ = value; }
  int MaxValue() const { return maxValue_; }
  void setMaxValue(int value) { maxValue_ = value; }
  int Increment() const { return increment_; }
  void setIncrement(int value) { increment_ = value; }

  // The text read as an integer: leading blanks, one sign, digits and nothing
  // after them. Any other text reads as MinValue. Not limited to the range.
  int Value() const;
  // Writes the value, limited to MinValue..MaxValue, into the text.
  void setValue(int value);

  QString Text() const;
  void setText(const QString& text);

  QLineEdit* LineEdit() const { return edit_; }
  QAbstractButton* UpButton() const { return up_; }
  QAbstractButton* DownButton() const { return down_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // A typed character or committed text was refused (the user has heard a beep).
  void KeyRefused();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void Step(int direction);
  // Puts an integer text outside the range back to the nearer limit.
  void Limit();
  // True when the key press must not reach the line edit.
  bool HandleKey(QKeyEvent* key);
  // True when the committed text must not reach the line edit.
  bool HandleInputMethod(QInputMethodEvent* input);
  // Whether every character of a typed text may go into the box.
  bool Accepts(const QString& typed) const;
  // Tells the user a typed text was not taken.
  void Refuse();
  bool FocusMovesWithinWindow() const;
  void PlaceChildren();
  void CopyAccessibleName();
  int Limited(long long value) const;

  QLineEdit* edit_;
  QAbstractButton* up_;
  QAbstractButton* down_;
  int minValue_ = 0;
  int maxValue_ = 100;
  int increment_ = 1;
};
