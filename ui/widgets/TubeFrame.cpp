#include "TubeFrame.h"

#include <QPaintEvent>

TubeFrame::TubeFrame(QWidget* parent) : QFrame(parent) {}

kalvor::TubeScene TubeFrame::scene(const QWidget& ball) const {
  kalvor::TubeScene scene = scene_;
  scene.ballX = ball.x();
  return scene;
}

// The ball moving inside the tube repaints a small part of it at every
// timer tick; the frame's lines are drawn only where that part reaches them.
void TubeFrame::paintEvent(QPaintEvent* event) {
  if (contentsRect().contains(event->region().boundingRect())) return;
  QFrame::paintEvent(event);
}
