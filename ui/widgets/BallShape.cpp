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
// and copied from then on. It is drawn on the whole device pixels that the
// control surely covers: at a scale that is no whole number the control
// starts inside a device pixel, and a circle on every pixel it touches would
// lose its last row to the control's edge.
void BallShape::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (drawn_.isNull() || drawnFor_ != size() || drawn_.devicePixelRatio() != ratio) {
    const QSize pixels(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    drawn_ = QPixmap(pixels);
    drawn_.setDevicePixelRatio(ratio);
    drawn_.fill(Qt::transparent);
    drawnFor_ = size();
    QPainter painter(&drawn_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brushColor_);
    const QSizeF room = drawn_.deviceIndependentSize();
    const qreal side = qMin(room.width(), room.height());
    painter.drawEllipse(QRectF((room.width() - side) / 2, (room.height() - side) / 2, side, side));
  }
  QPainter(this).drawPixmap(0, 0, drawn_);
}
