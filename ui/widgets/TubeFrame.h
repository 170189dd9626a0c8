#pragma once
// The tube: a sunken frame with nothing inside it of its own, and how the
// window draws the run in it. The rows are the window's (the frame's
// parent's), as the frame's own geometry is; the form sets them
// (MainWindow.ui), beside the frame's place.

#include <QFrame>

#include "TubeScene.h"

class TubeFrame : public QFrame {
  Q_OBJECT
  // The row of the ball's top edge at Start (where the ball stands before
  // the first Start is the ball's own place in the form).
  Q_PROPERTY(int startY READ startY WRITE setStartY)
  // The drawing's one scale: pixels a centimetre, in the fall as between the marks.
  Q_PROPERTY(int pixelsPerCm READ pixelsPerCm WRITE setPixelsPerCm)
  // The upper mark's row; the lower one lies the marks' distance below it.
  Q_PROPERTY(int upperMarkY READ upperMarkY WRITE setUpperMarkY)
  // The run ends once the ball's top edge is below this row.
  Q_PROPERTY(int endY READ endY WRITE setEndY)
public:
  explicit TubeFrame(QWidget* parent = nullptr);

  int startY() const { return scene_.startY; }
  void setStartY(int y) { scene_.startY = y; }
  int pixelsPerCm() const { return scene_.pixelsPerCm; }
  void setPixelsPerCm(int pixels) { scene_.pixelsPerCm = pixels; }
  int upperMarkY() const { return scene_.upperMarkY; }
  void setUpperMarkY(int y) { scene_.upperMarkY = y; }
  int endY() const { return scene_.endY; }
  void setEndY(int y) { scene_.endY = y; }

  // The run as this tube draws it, the ball falling in the column where
  // `ball` stands now (its place in the form, before any run).
  kalvor::TubeScene scene(const QWidget& ball) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  kalvor::TubeScene scene_;  // all but the ball's column
};
