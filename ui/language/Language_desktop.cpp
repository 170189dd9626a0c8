// The desktop's language: a teacher fixes it by the command line (a
// shortcut's "--language hu"; the Windows installer's language page writes
// the same setting the student's choice is kept in), the student's choice
// is kept in the user's settings (QSettings: the registry on Windows, a
// file under ~/.config elsewhere), and the system's display language
// decides the first start.

#include <QLocale>
#include <QSettings>

#include "Language.h"

namespace {

constexpr auto Organization = "Kalvor";
constexpr auto Program = "Kalvor";
constexpr auto LanguageKey = "language";

}  // namespace

QString startLanguage(const QStringList& arguments) {
  if (QString fixed = languageFromArguments(arguments); !fixed.isEmpty()) return fixed;
  const QSettings settings(QString::fromLatin1(Organization), QString::fromLatin1(Program));
  if (const QString kept = settings.value(QString::fromLatin1(LanguageKey)).toString(); isKnownLanguage(kept))
    return kept;
  return preferredLanguage(QLocale::system().uiLanguages());
}

void rememberLanguage(const QString& code) {
  QSettings settings(QString::fromLatin1(Organization), QString::fromLatin1(Program));
  settings.setValue(QString::fromLatin1(LanguageKey), code);
}

void showLanguageOnPage(const QString&) {}

// The desktop carries every language: in the program (Kalvor's texts, and on
// Windows Qt's) or beside it (Qt's in the system's Qt).
void prepareLanguage(const QString&, std::function<void(bool)> ready) { ready(true); }
