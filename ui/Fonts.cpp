#include "Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
}

bool LoadEmbeddedFonts() {
  const QDir folder(QStringLiteral(":/fonts"));
  bool loaded = false;
  for (const QString& name : folder.entryList(QDir::Files))
    loaded |= QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0;
  if (loaded) {
    // Message boxes and menus, which name no face, take the forms' face
    // rather than one without the Slovak letters.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Liberation Sans"));
    QApplication::setFont(font);
  }
  return loaded;
}

void ApplyFontPixelSizes(QWidget* window) {
  // The window first: its controls take its size unless they name their own.
  QList<QWidget*> widgets{window};
  widgets += window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    const QVariant size = widget->property("fontPixelSize");
    if (!size.isValid()) continue;
    QFont font = widget->font();
    font.setPixelSize(size.toInt());
    widget->setFont(font);
  }
}
