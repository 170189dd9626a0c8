#pragma once
// The tube: a sunken frame with nothing inside it of its own.

#include <QFrame>

class TubeFrame : public QFrame {
  Q_OBJECT
public:
  explicit TubeFrame(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};
