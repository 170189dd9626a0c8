// Ends a benchmark's program once its window's first paint, its children's
// included, is done, running `atEnd` first.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

class FirstPaint final : public QObject {
public:
  explicit FirstPaint(std::function<void()> atEnd) : atEnd_(std::move(atEnd)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued ahead of whatever the paint itself queues for after it.
      QMetaObject::invokeMethod(this, [this] {
        atEnd_();
        QCoreApplication::quit();
      }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  std::function<void()> atEnd_;
  bool seen_ = false;
};
