#include "LanguageBox.h"

#include <QEvent>
#include <QFrame>

LanguageBox::LanguageBox(QWidget* parent) : QComboBox(parent) {}

bool LanguageBox::listBuilt() const {
  // The list's window is the box's one child frame.
  return findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void LanguageBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !listBuilt()) {
    fontChangeKept_ = true;
    updateGeometry();
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

void LanguageBox::showPopup() {
  if (fontChangeKept_) {
    // The list in the box's font, as Qt's box would have it.
    fontChangeKept_ = false;
    QEvent fontChange(QEvent::FontChange);
    QComboBox::changeEvent(&fontChange);
  }
  QComboBox::showPopup();
}
