#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstdio>

#include "LanguageList.h"

const QList<Language>& languages() {
  static const QList<Language> all = [] {
    QList<Language> list;
    for (const LanguageList::Row& row : LanguageList::Rows)
      list.append({QString::fromLatin1(row.code), QString::fromUtf8(row.nativeName),
                   QString::fromLatin1(row.qtTranslation)});
    return list;
  }();
  return all;
}

bool isKnownLanguage(const QString& code) { return findLanguage(code) != nullptr; }

const Language* findLanguage(const QString& code) {
  for (const Language& language : languages())
    if (language.code == code) return &language;
  return nullptr;
}

QString preferredLanguage(const QStringList& uiLanguages) {
  for (const QString& wanted : uiLanguages) {
    // "hu-HU", "hu_HU.UTF-8", "HU": the language is what comes before the
    // region.
    QString code = wanted;
    for (const char separator : LanguageList::RegionSeparators)
      if (separator) code = code.section(QLatin1Char(separator), 0, 0);
    code = code.toLower();
    if (isKnownLanguage(code)) return code;
  }
  return languages().first().code;
}

QString languageFromArguments(const QStringList& arguments) {
  const QString option = QStringLiteral("--language");
  QString given;
  bool found = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == option && i + 1 < arguments.size()) {
      given = arguments[++i];
      found = true;
    } else if (argument.startsWith(option + QLatin1Char('='))) {
      given = argument.mid(option.size() + 1);
      found = true;
    }
  }
  if (!found) return {};
  if (isKnownLanguage(given)) return given;
  QStringList codes;
  for (const Language& language : languages()) codes << language.code;
  const QString message = QCoreApplication::translate(
                              "Language", "Kalvor nepozná jazyk „%1“ (--language). Pozná tieto: %2.")
                              .arg(given, codes.join(QStringLiteral(", ")));
  std::fprintf(stderr, "%s\n", qUtf8Printable(message));
  return {};
}

Translations::Translations(QObject* parent) : QObject(parent) {}

Translations::~Translations() = default;

Translations* Translations::instance() {
  static QPointer<Translations> translations;
  if (!translations) translations = new Translations(QCoreApplication::instance());
  return translations;
}

namespace {

// Qt's own texts: from Qt's translations folder where Qt is installed
// (Linux), otherwise from the copy the program carries (Windows, browsers).
QTranslator* loadQtTranslation(const QString& name, QObject* parent) {
  auto* translator = new QTranslator(parent);
  if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      translator->load(name, QStringLiteral(":/translations")))
    return translator;
  delete translator;
  return nullptr;
}

QTranslator* loadKalvorTranslation(const QString& code, QObject* parent) {
  auto* translator = new QTranslator(parent);
  if (translator->load(QStringLiteral("kalvor_") + code, QStringLiteral(":/i18n"))) return translator;
  delete translator;
  return nullptr;
}

}  // namespace

bool Translations::show(const QString& code) {
  if (!isKnownLanguage(code)) return false;
  wanted_ = code;
  if (code == shown_ && loaded_) return true;
  prepareLanguage(code, [translations = QPointer<Translations>(this), code](bool ready) {
    // A later choice, made while this one's file was on its way, wins.
    if (!translations || translations->wanted_ != code) return;
    if (ready) {
      translations->install(code);
    } else {
      translations->wanted_ = translations->shown_;
      // The start's language did not come: the program shows its own,
      // Slovak, Qt's texts and the page's with it.
      if (!translations->loaded_) translations->install(translations->shown_);
      emit translations->unavailable(code);
    }
  });
  return true;
}

void Translations::install(const QString& code) {
  if (code == shown_ && loaded_) return;
  const bool hadAny = !installed_.isEmpty();
  removeInstalled();
  // Qt's English is its own: it needs no translation.
  if (const Language* language = findLanguage(code); language && !language->qtTranslation.isEmpty())
    if (QTranslator* qt = loadQtTranslation(language->qtTranslation, this)) installed_ << qt;
  if (code != languages().first().code)
    if (QTranslator* kalvor = loadKalvorTranslation(code, this)) installed_ << kalvor;
  for (QTranslator* translator : std::as_const(installed_)) QCoreApplication::installTranslator(translator);
  const bool changed = code != shown_;
  loaded_ = true;
  shown_ = code;
  showLanguageOnPage(code);
  if (changed) {
    // Qt tells every window of a translation removed or installed; with
    // none either way (Qt's texts missing) the windows are told here.
    if (!hadAny && installed_.isEmpty()) {
      QEvent change(QEvent::LanguageChange);
      QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    emit shownChanged(code);
  }
}

void Translations::removeInstalled() {
  for (QTranslator* translator : std::as_const(installed_)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  installed_.clear();
}
