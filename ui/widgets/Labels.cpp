#include "Labels.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace {

// Fits the window's labels once the window is polished, just before it is
// first shown (a dialog created hidden at start-up costs nothing until it is
// opened), and refits a label when its font or style changes.
class LabelFitter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Polish:
        if (watched == parent()) {
          watched->removeEventFilter(this);
          for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>()) {
            fitToText(label);
            label->installEventFilter(this);
          }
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

void fitToText(QLabel* label) {
  label->ensurePolished();
  const QSize hint = label->sizeHint();
  label->resize(hint.width(), std::max(label->height(), hint.height()));
}

void keepLabelsFitted(QWidget* window) { window->installEventFilter(new LabelFitter(window)); }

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
