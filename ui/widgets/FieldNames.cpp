#include "FieldNames.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

// Names a field by its label again when its language changes. A window hears
// of the change before its children: by the time the field does, the window
// has retranslated the label (and a spin box copies the new name to its line
// edit after this filter has set it).
class FieldNamer final : public QObject {
public:
  FieldNamer(QLabel* label, QWidget* field) : QObject(field), label_(label) {}

  void name(QWidget* field) const {
    const QString name = fieldName(label_);
    if (field->accessibleName() != name) field->setAccessibleName(name);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange && label_) name(static_cast<QWidget*>(watched));
    return false;
  }

private:
  QPointer<QLabel> label_;
};

}  // namespace

QString fieldName(const QLabel* label) {
  QString text = label->text().trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

void nameFieldsByLabels(QWidget* window) {
  // The window's own labels: not those of a dialog or a box it owns.
  for (QLabel* label : window->findChildren<QLabel*>()) {
    QWidget* field = label->buddy();
    if (!field || label->window() != window) continue;
    auto* namer = new FieldNamer(label, field);
    field->installEventFilter(namer);
    namer->name(field);
    // The pair is the namer's now. Left the buddy, the label would be told
    // to screen readers as the field's label, and they would read its
    // caption, colon and all, instead of the field's name (Orca does), and
    // no longer read it as text of the window's own. The label has no
    // mnemonic for the buddy to take the focus by.
    label->setBuddy(nullptr);
  }
}
