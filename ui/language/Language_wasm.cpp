// The page's language: a teacher fixes it by a link (kalvor.html?lang=hu),
// the student's choice is kept in the page's local storage, and the
// browser's preferred languages decide the first visit
// (Language_wasm.js). The page's lang attribute follows the language shown.

#include <emscripten/val.h>

#include <string>

#include "Language.h"

extern "C" {
void kalvor_language_read_wish();
void kalvor_language_remember(const char* code);
void kalvor_language_shown(const char* code);
}

namespace {

QString wishPart(const emscripten::val& wish, const char* part) {
  return QString::fromStdString(wish[part].as<std::string>());
}

}  // namespace

QString startLanguage(const QStringList& arguments) {
  kalvor_language_read_wish();
  const emscripten::val wish = emscripten::val::module_property("kalvorLanguageWish");
  const QString fixed = wishPart(wish, "fixed").toLower();
  if (isKnownLanguage(fixed)) return fixed;
  if (const QString fromArguments = languageFromArguments(arguments); !fromArguments.isEmpty())
    return fromArguments;
  if (const QString kept = wishPart(wish, "kept"); isKnownLanguage(kept)) return kept;
  return preferredLanguage(wishPart(wish, "preferred").split(QLatin1Char(','), Qt::SkipEmptyParts));
}

void rememberLanguage(const QString& code) { kalvor_language_remember(code.toUtf8().constData()); }

void showLanguageOnPage(const QString& code) { kalvor_language_shown(code.toUtf8().constData()); }
