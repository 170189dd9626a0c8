// What every platform shares of the screen reader's support: the program's
// widgets as screen readers get them.

#include "ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

#include "SpinBox.h"

namespace {

// The box's text is its value and the range is announced with it; the value
// interface lets a screen reader step it.
class SpinBoxAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit SpinBoxAccessible(SpinBox* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return spin()->text();
    return QAccessibleWidget::text(type);
  }

  QVariant currentValue() const override { return spin()->value(); }
  void setCurrentValue(const QVariant& value) override { spin()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return spin()->maximum(); }
  QVariant minimumValue() const override { return spin()->minimum(); }
  QVariant minimumStepSize() const override { return spin()->singleStep(); }

private:
  SpinBox* spin() const { return static_cast<SpinBox*>(widget()); }
};

QAccessibleInterface* kalvorAccessibleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // A window of ours made from a plain QWidget (the main window) would be
  // announced as a client area.
  if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
    return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String("SpinBox")) return new SpinBoxAccessible(static_cast<SpinBox*>(object));
  // The desktop's announcements (ScreenReader_p.h).
  if (className == QLatin1String("ScreenReaderNotice"))
    return new QAccessibleWidget(widget, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void ScreenReader::installAccessibleInterfaces() {
  // Qt keeps a list of factories and would ask a second copy of ours twice.
  QAccessible::removeFactory(&kalvorAccessibleFactory);
  QAccessible::installFactory(&kalvorAccessibleFactory);
}

ScreenReader* ScreenReader::instance() {
  static QPointer<ScreenReader> reader;
  if (!reader && QCoreApplication::instance()) reader = new ScreenReader(QCoreApplication::instance());
  return reader;
}
