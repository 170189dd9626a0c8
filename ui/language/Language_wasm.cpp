// The page's language. The page chooses the start's: a teacher fixes it by
// a link (kalvor.html?lang=hu), else the student's choice kept in the page's
// local storage, else the browser's preferred languages; a language given
// on the command line comes after the link's. The page's lang attribute
// follows the language shown (Language_wasm.js).
//
// The page carries Slovak alone. Each other language is a file beside the
// page (kalvor-hu.rcc, packaging/web/languages.cmake), a Qt resource that
// the page fetches the first time the language is shown: it is mounted
// where the desktop's translations are (:/i18n, :/translations), and the
// faces of its own letters (:/fonts/<language>/, Ukrainian's Cyrillic) are
// added to the fonts, where the carried faces find them for the letters
// they lack (Fonts.cpp).

#include <emscripten.h>
#include <emscripten/val.h>

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QResource>

#include <cstdlib>
#include <string>
#include <vector>

#include "Language.h"

extern "C" {
void kalvor_language_read_wish();
void kalvor_language_remember(const char* code);
void kalvor_language_fetch(int which, const char* code);
void kalvor_language_shown(const char* code);
}

namespace {

// The languages whose files have come, and those asked for, with who waits.
QStringList& languagesAtHand() {
  static QStringList atHand{QStringLiteral("sk")};
  return atHand;
}
QHash<QString, std::vector<std::function<void(bool)>>>& languagesAwaited() {
  static QHash<QString, std::vector<std::function<void(bool)>>> awaited;
  return awaited;
}

// Mounts a language's file, kept for the program's life once mounted (Qt
// reads the resource where it lies), and adds its faces.
bool mountLanguageFile(const QString& code, const uchar* bytes) {
  if (!bytes || !QResource::registerResource(bytes)) return false;
  const QDir faces(QStringLiteral(":/fonts/") + code);
  for (const QString& name : faces.entryList(QDir::Files))
    if (QFontDatabase::addApplicationFont(faces.filePath(name)) < 0)
      qWarning("Kalvor: the face %s of the language %s is damaged", qPrintable(name), qPrintable(code));
  return true;
}

}  // namespace

// The page's answer to kalvor_language_fetch: the file's `size` bytes at
// `address` (made with malloc, now the program's), or none.
extern "C" EMSCRIPTEN_KEEPALIVE void kalvor_language_arrived(int which, uchar* address, int size) {
  if (which < 0 || which >= languages().size()) {
    std::free(address);
    return;
  }
  const QString code = languages()[which].code;
  const bool mounted = size > 0 && mountLanguageFile(code, address);
  if (mounted)
    languagesAtHand() << code;
  else
    std::free(address);
  const auto waiting = languagesAwaited().take(code);
  for (const auto& ready : waiting) ready(mounted);
}

void prepareLanguage(const QString& code, std::function<void(bool)> ready) {
  if (languagesAtHand().contains(code)) {
    ready(true);
    return;
  }
  auto& waiting = languagesAwaited()[code];
  waiting.push_back(std::move(ready));
  if (waiting.size() > 1) return;  // asked for already
  int which = 0;
  while (which < languages().size() && languages()[which].code != code) ++which;
  kalvor_language_fetch(which, code.toUtf8().constData());
}

QString startLanguage(const QStringList& arguments) {
  kalvor_language_read_wish();
  const emscripten::val wish = emscripten::val::module_property("kalvorLanguageWish");
  const QString chosen = QString::fromStdString(wish["language"].as<std::string>());
  const bool fixed = wish["fixed"].as<bool>();
  if (!fixed)
    if (const QString fromArguments = languageFromArguments(arguments); !fromArguments.isEmpty())
      return fromArguments;
  return isKnownLanguage(chosen) ? chosen : QStringLiteral("sk");
}

void rememberLanguage(const QString& code) { kalvor_language_remember(code.toUtf8().constData()); }

void showLanguageOnPage(const QString& code) { kalvor_language_shown(code.toUtf8().constData()); }
