#pragma once
// The tube: a sunken frame with nothing inside it of its own.

#include <QFrame>

class BevelFrame : public QFrame {
  Q_OBJECT
public:
  explicit BevelFrame(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};
