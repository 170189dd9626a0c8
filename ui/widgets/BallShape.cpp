#include "BallShape.h"

#include <QPainter>

BallShape::BallShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BallShape::setBrushColor(const QColor& color) {
  brushColor_ = color;
  drawn_ = QPixmap();
  update();
}

// The ball is repainted at every step of a run; it is drawn once, smoothed,
// and copied from then on.
void BallShape::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (drawn_.isNull() || drawn_.deviceIndependentSize() != QSizeF(size()) ||
      drawn_.devicePixelRatio() != ratio) {
    drawn_ = QPixmap((QSizeF(size()) * ratio).toSize());
    drawn_.setDevicePixelRatio(ratio);
    drawn_.fill(Qt::transparent);
    QPainter painter(&drawn_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brushColor_);
    const qreal side = qMin(width(), height());
    painter.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
  }
  QPainter(this).drawPixmap(0, 0, drawn_);
}
