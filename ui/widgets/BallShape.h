#pragma once
// The ball: a filled circle that fills the control's square.

#include <QColor>
#include <QPixmap>
#include <QWidget>

class BallShape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
public:
  explicit BallShape(QWidget* parent = nullptr);

  QColor brushColor() const { return brushColor_; }
  void setBrushColor(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor brushColor_ = Qt::black;
  QPixmap drawn_;
  QSize drawnFor_;
};
