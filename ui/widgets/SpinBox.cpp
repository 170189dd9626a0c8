#include "SpinBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "Numbers.h"

namespace {

// Width of the arrow buttons inside the right edge of the box.
constexpr int ButtonWidth = 15;

// One of the two small arrow buttons. It never takes the focus; held down it
// repeats through QAbstractButton's auto-repeat timer.
class SpinArrow : public QAbstractButton {
public:
  SpinArrow(Qt::ArrowType direction, QWidget* parent)
      : QAbstractButton(parent), direction_(direction) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(SpinBox::RepeatDelayMs);
    setAutoRepeatInterval(SpinBox::RepeatIntervalMs);
    setCursor(Qt::ArrowCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = rect().adjusted(3, 1, -3, -1);
    if (isDown()) arrow.rect.translate(1, 1);
    style()->drawPrimitive(direction_ == Qt::UpArrow ? QStyle::PE_IndicatorArrowUp
                                                     : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
  }

private:
  Qt::ArrowType direction_;
};

bool isControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

bool isAllowedCharacter(QChar c, const QString& decimalPoint) {
  if (c == u'\r' || c == u'\n') return false;
  if (isControlCharacter(c)) return true;
  if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-') return true;
  return decimalPoint.contains(c);
}

}  // namespace

SpinBox::SpinBox(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      up_(new SpinArrow(Qt::UpArrow, this)),
      down_(new SpinArrow(Qt::DownArrow, this)) {
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setTextMargins(0, 0, ButtonWidth, 0);
  edit_->installEventFilter(this);
  // An on-screen keyboard shows its number pad, without corrections.
  edit_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  nameArrows();

  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(edit_);

  // Whatever changes the text changes the value a screen reader reads.
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    noteValue();
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
  });

  // Pressing an arrow puts the focus into the box as a mouse click would;
  // each click (and each repeat while held) is one step.
  const auto focusEdit = [this] {
    if (!edit_->hasFocus()) edit_->setFocus(Qt::MouseFocusReason);
  };
  connect(up_, &QAbstractButton::pressed, this, focusEdit);
  connect(down_, &QAbstractButton::pressed, this, focusEdit);
  connect(up_, &QAbstractButton::clicked, this, [this] { step(+1); });
  connect(down_, &QAbstractButton::clicked, this, [this] { step(-1); });

  setValue(0);
  resize(sizeHint());
}

int SpinBox::value() const {
  const std::optional<std::int32_t> value = kalvor::readInteger(edit_->text().toStdString());
  return value ? *value : minimum_;
}

void SpinBox::setValue(int value) { edit_->setText(QString::number(limited(value))); }

void SpinBox::setMinimum(int minimum) {
  minimum_ = minimum;
  noteValue();
}

void SpinBox::noteValue() {
  const int now = value();
  if (now == notedValue_) return;
  notedValue_ = now;
  emit valueChanged(now);
}

QString SpinBox::text() const { return edit_->text(); }

void SpinBox::setText(const QString& text) { edit_->setText(text); }

int SpinBox::limited(long long value) const {
  if (value > maximum_) return maximum_;
  if (value < minimum_) return minimum_;
  return static_cast<int>(value);
}

void SpinBox::step(int direction) {
  const long long next = static_cast<long long>(value()) + static_cast<long long>(direction) * singleStep_;
  edit_->setText(QString::number(limited(next)));
}

void SpinBox::limit() {
  const std::optional<std::int32_t> value = kalvor::readInteger(edit_->text().toStdString());
  if (!value) return;
  const int inRange = limited(*value);
  if (inRange != *value) edit_->setText(QString::number(inRange));
}

bool SpinBox::focusMovesWithinWindow() const {
  // During a focus change the application already reports the widget that
  // receives the focus. A window that is hiding or losing activation leaves
  // no such widget in this window.
  const QWidget* next = QApplication::focusWidget();
  return next != nullptr && next != edit_ && !isAncestorOf(next) && next->window() == window() &&
         window()->isVisible();
}

bool SpinBox::handleKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Up:
      step(+1);
      return true;
    case Qt::Key_Down:
      step(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      break;  // refused below, whatever the modifiers
    default: {
      const QString text = key->text();
      // Keys that type nothing (moves, deletes) and shortcuts (cut, copy,
      // paste, select all) go to the line edit unfiltered.
      if (text.isEmpty()) return false;
      // (Ctrl and Alt together may be AltGr typing a character: filtered.)
      const Qt::KeyboardModifiers modifiers = key->modifiers();
      if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier))
        return false;
      if (accepts(text)) return false;
      break;
    }
  }
  // Refused: the key stops here, so it can neither reach the line edit nor
  // the dialog (Enter must not press any button).
  key->accept();
  refuse();
  return true;
}

bool SpinBox::accepts(const QString& typed) const {
  const QString decimalPoint = QLocale().decimalPoint();
  return std::all_of(typed.begin(), typed.end(),
                     [&](QChar c) { return isAllowedCharacter(c, decimalPoint); });
}

void SpinBox::refuse() {
  QApplication::beep();
  emit keyRefused();
}

bool SpinBox::handleInputMethod(QInputMethodEvent* input) {
  // Dead keys and compose sequences arrive as committed text instead of key
  // presses under some desktops; what the keys may not type, they may not
  // either. The text being composed is only shown, never part of the value.
  if (accepts(input->commitString())) return false;
  input->accept();
  refuse();
  return true;
}

bool SpinBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      return handleInputMethod(static_cast<QInputMethodEvent*>(event));
    case QEvent::FocusIn:
      switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
          edit_->selectAll();
          break;
        default:
          break;
      }
      break;
    case QEvent::FocusOut:
      switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
          if (focusMovesWithinWindow()) limit();
          break;
        default:  // another window became active, a popup opened, ...
          break;
      }
      break;
    default:
      break;
  }
  return false;
}

bool SpinBox::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
      copyAccessibleName();
      break;
    case QEvent::LanguageChange:
      // The window has retranslated the box's name before its children
      // hear of the change.
      nameArrows();
      copyAccessibleName();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void SpinBox::nameArrows() {
  up_->setAccessibleName(tr("Zvýšiť"));
  down_->setAccessibleName(tr("Znížiť"));
}

void SpinBox::copyAccessibleName() {
  // Screen readers announce the line edit, which holds the focus.
  if (edit_->accessibleName() != accessibleName()) edit_->setAccessibleName(accessibleName());
}

void SpinBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void SpinBox::placeChildren() {
  edit_->setGeometry(rect());
  QStyleOptionFrame frame;
  frame.initFrom(edit_);
  const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit_);
  const int x = width() - border - ButtonWidth;
  const int top = border;
  const int inner = height() - 2 * border;
  const int upHeight = inner / 2;
  up_->setGeometry(x, top, ButtonWidth, upHeight);
  down_->setGeometry(x, top + upHeight, ButtonWidth, inner - upHeight);
}

QSize SpinBox::sizeHint() const {
  const QSize edit = edit_->sizeHint();
  return {qMax(57, edit.width() / 2), qMax(22, edit.height())};
}

QSize SpinBox::minimumSizeHint() const {
  return {ButtonWidth + 16, edit_->minimumSizeHint().height()};
}
