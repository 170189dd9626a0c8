#include "Fonts.h"

#include <QApplication>
#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace {
const char* const FontPixelSize = "fontPixelSize";

// The faces the program may carry (the page's): Liberation Sans and Mono
// cut to the letters the program shows, renamed as their licence asks.
const QString CarriedSans = QStringLiteral("Kalvor Sans");
const QString CarriedMono = QStringLiteral("Kalvor Mono");
// Their companions with the letters of a language that comes later (the
// page's Ukrainian brings its Cyrillic): named after them wherever they are,
// each face takes from its companion what it lacks.
const QString CarriedSansAdded = QStringLiteral("Kalvor Sans Cyrillic");
const QString CarriedMonoAdded = QStringLiteral("Kalvor Mono Cyrillic");
}  // namespace

void installFontSubstitutes() {
  // Qt draws a letter that the face found lacks in the next face of the list
  // that has it: the carried faces' companions come right after them.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arimo"), CarriedSans, CarriedSansAdded, QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                                       CarriedSans, CarriedSansAdded});
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                             QStringLiteral("Cousine"), CarriedMono, CarriedMonoAdded});
  // What asks for Liberation by name finds the carried faces where only they are.
  QFont::insertSubstitutions(QStringLiteral("Liberation Sans"), {CarriedSans, CarriedSansAdded});
  QFont::insertSubstitutions(QStringLiteral("Liberation Mono"), {CarriedMono, CarriedMonoAdded});
  // Menus and message boxes name the carried face itself.
  QFont::insertSubstitution(CarriedSans, CarriedSansAdded);
  QFont::insertSubstitution(CarriedMono, CarriedMonoAdded);
}

bool loadEmbeddedFonts() {
  const QDir folder(QStringLiteral(":/fonts"));
  bool loaded = false;
  for (const QString& name : folder.entryList(QDir::Files))
    loaded |= QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0;
  if (loaded) {
    // Message boxes and menus, which name no face, take the forms' face
    // rather than one without the Slovak letters.
    QFont font = QApplication::font();
    font.setFamily(CarriedSans);
    QApplication::setFont(font);
  }
  return loaded;
}

void applyFontPixelSizes(QWidget* window) {
  // The window first: its controls take its size unless they name their own.
  QList<QWidget*> widgets{window};
  widgets += window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    const QVariant size = widget->property(FontPixelSize);
    if (!size.isValid()) continue;
    QFont font = widget->font();
    font.setPixelSize(size.toInt());
    widget->setFont(font);
  }
}

namespace {

class PixelSizeOnSet final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == FontPixelSize) {
      auto* window = static_cast<QWidget*>(watched);
      const QVariant size = window->property(FontPixelSize);
      if (size.isValid()) {
        QFont font = window->font();
        font.setPixelSize(size.toInt());
        window->setFont(font);
      }
      // Once: the controls get theirs from applyFontPixelSizes.
      window->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

void applyFontPixelSizeWhenSet(QWidget* window) { window->installEventFilter(new PixelSizeOnSet(window)); }
