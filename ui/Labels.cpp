/*
 * Sizes labels to their text, first in one pass over a window's labels, then from an event filter
 * on later font or style changes.
 */
#include "Labels.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace {

// Refits a label when its font changes (a style sheet applied late, a
// different screen).
class LabelFitter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FontChange:
      case QEvent::StyleChange:
        if (auto* label = qobject_cast<QLabel*>(watched)) FitToText(label);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void FitToText(QLabel* label) {
  // Polishing applies any style sheet font first, so the hint measures the right text.
  label->ensurePolished();
  const QSize hint = label->sizeHint();
  label->resize(hint.width(), std::max(label->height(), hint.height()));
}

void KeepLabelsFitted(QWidget* window) {
  window->ensurePolished();
  // One filter serves all the labels found now; the window owns it, and labels added later are not
  // watched.
  auto* fitter = new LabelFitter(window);
  for (QLabel* label : window->findChildren<QLabel*>()) {
    FitToText(label);
    label->installEventFilter(fitter);
  }
}
