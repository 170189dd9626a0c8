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
  // The windows name the face found (applyFontPixelSizes), and menus and
  // message boxes the carried face itself: it takes its companion's letters.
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

namespace {

// The families Qt can draw in now, without their foundries.
QStringList installedFamilies() {
  QStringList families = QFontDatabase::families();
  for (QString& family : families) {
    const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
    if (foundry >= 0) family.truncate(foundry);
  }
  return families;
}

// The face Qt would draw a family in: the family itself where it is
// installed, or else the first of its substitutes that is, as the font
// database spells it (Qt keeps the substitutes in lower case).
QString faceFound(const QString& family, const QStringList& installed) {
  if (family.isEmpty() || installed.contains(family, Qt::CaseInsensitive)) return family;
  for (const QString& substitute : QFont::substitutes(family)) {
    for (const QString& face : installed)
      if (face.compare(substitute, Qt::CaseInsensitive) == 0) return face;
  }
  return family;
}

// Gives a widget that names its own font the pixel size its form names and
// the face found for the family it names. Asked for by the face found, Qt
// loads it at once; asked for by a family that is missing, it first asks
// the system for that family's fallbacks, then for the face's own.
void applyFormFont(QWidget* widget, const QStringList& installed) {
  const QVariant size = widget->property(FontPixelSize);
  if (!size.isValid() && !widget->testAttribute(Qt::WA_SetFont)) return;
  QFont font = widget->font();
  bool changed = size.isValid();
  if (changed) font.setPixelSize(size.toInt());
  const QString family = font.family();
  const QString face = faceFound(family, installed);
  if (face != family) {
    font.setFamilies({face});
    changed = true;
  }
  if (changed) widget->setFont(font);
}

}  // namespace

void applyFontPixelSizes(QWidget* window) {
  // The window first: its controls take its font unless they name their own.
  const QStringList installed = installedFamilies();
  QList<QWidget*> widgets{window};
  widgets += window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) applyFormFont(widget, installed);
}

namespace {

class PixelSizeOnSet final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == FontPixelSize) {
      applyFormFont(static_cast<QWidget*>(watched), installedFamilies());
      // Once: the controls get theirs from applyFontPixelSizes.
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

void applyFontPixelSizeWhenSet(QWidget* window) { window->installEventFilter(new PixelSizeOnSet(window)); }
