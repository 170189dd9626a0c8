#include "Labels.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Fits the window's labels once the window is polished, just before it is
// first shown (a window built but still hidden pays nothing for its labels
// until it is shown), and refits a label when its font or style changes.
class LabelFitter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Polish:
        if (watched == parent()) {
          watched->removeEventFilter(this);
          fitLabels(static_cast<QWidget*>(watched));
          for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>())
            label->installEventFilter(this);
        }
        break;
      case QEvent::FontChange:
      case QEvent::StyleChange:
        if (auto* label = qobject_cast<QLabel*>(watched)) fitToText(label);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

namespace {

// Where the form lays a label out, kept from before its first fit: the
// left edge it keeps, and the right edge a longer caption grows left from.
const char* const FormGeometry = "kalvorFormGeometry";
// Set on a label whose caption grows to the left of its form's edge.
const char* const GrownLeft = "kalvorGrownLeft";

QRect formGeometry(QLabel* label) {
  const QVariant kept = label->property(FormGeometry);
  if (kept.isValid()) return kept.toRect();
  label->setProperty(FormGeometry, label->geometry());
  return label->geometry();
}

// The left edge of the nearest control to the label's right on its rows
// (not a label: labels fit themselves), or the window's width.
int roomEnd(const QLabel* label, const QRect& form) {
  const QWidget* parent = label->parentWidget();
  if (!parent) return std::numeric_limits<int>::max();
  int end = parent->width();
  for (const QObject* child : parent->children()) {
    const auto* control = qobject_cast<const QWidget*>(child);
    if (!control || control == label || qobject_cast<const QLabel*>(control) || control->isWindow()) continue;
    const QRect place = control->geometry();
    if (place.left() > form.left() && place.top() <= form.bottom() && place.bottom() >= form.top())
      end = std::min(end, place.left());
  }
  return end;
}

}  // namespace

void fitToText(QLabel* label) {
  label->ensurePolished();
  const QRect form = formGeometry(label);
  const QSize hint = label->sizeHint();
  const int height = std::max(label->height(), hint.height());
  // A label grown to the left goes back to its own edge first; any other
  // keeps the edge it has (the stopwatch's unit follows its number).
  int left = label->property(GrownLeft).toBool() ? form.left() : label->x();
  const bool growLeft = left + hint.width() > roomEnd(label, form);
  if (growLeft) left = std::max(0, std::min(left, form.right() + 1 - hint.width()));
  label->setProperty(GrownLeft, growLeft);
  label->setGeometry(left, label->y(), hint.width(), height);
}

void keepLabelsFitted(QWidget* window) { window->installEventFilter(new LabelFitter(window)); }

void fitLabels(QWidget* window) {
  // The window's own labels: not those of a dialog or a box it owns.
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->window() == window) fitToText(label);
}

namespace {

QFont fontAt(const QLabel* label, int pixelSize) {
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

NumberWithUnit::NumberWithUnit(QLabel* number, QLabel* unit, int columnEnd)
    : number_(number),
      unit_(unit),
      columnEnd_(columnEnd),
      unitHome_(unit->x()) {
  fullSize_ = size_ = number_->font().pixelSize();
  fit();
}

void NumberWithUnit::setNumber(const QString& text) {
  // Every timer tick sets the reading, mostly to what it shows already.
  if (text == number_->text()) return;
  // Digits are all as wide as each other: a running display changes its
  // width only when it gains a digit, and only then is there anything to fit.
  const QFontMetrics metrics(number_->font());
  const bool sameWidth = metrics.horizontalAdvance(text) == metrics.horizontalAdvance(number_->text());
  number_->setText(text);
  if (!sameWidth) fit();
}

void NumberWithUnit::fit() {
  // The largest size, from the laid-out one down, at which the unit ends
  // left of the column's end.
  int size = fullSize_;
  showAtSize(size);
  while (size > 1 && unit_->geometry().right() >= columnEnd_) showAtSize(--size);
}

void NumberWithUnit::showAtSize(int pixelSize) {
  if (pixelSize != size_) {
    size_ = pixelSize;
    number_->setFont(fontAt(number_, pixelSize));
    unit_->setFont(fontAt(unit_, pixelSize));
  }
  fitToText(number_);
  fitToText(unit_);
  const int gap = QFontMetrics(unit_->font()).horizontalAdvance(QLatin1Char(' '));
  unit_->move(std::max(unitHome_, number_->x() + number_->width() + gap), unit_->y());
}
