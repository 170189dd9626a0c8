/*
 * Paints one antialiased circle in a settable colour, while mouse events pass through the widget.
 */
#include "BallShape.h"

#include <QPainter>

BallShape::BallShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BallShape::setBrushColor(const QColor& color) {
  brushColor_ = color;
  update();
}

void BallShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(brushColor_);
  // A 30 by 20 widget gets a circle 20 across, starting at x = 5.
  const qreal side = qMin(width(), height());
  painter.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
