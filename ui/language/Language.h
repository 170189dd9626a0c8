#pragma once
// The languages Kalvor speaks: Slovak, the program's own, and beside it the
// languages of Slovakia's classrooms. The student picks one in the main
// window at any moment; every window is retranslated at once, by Qt's
// LanguageChange event, with nothing of the run lost. Numbers keep their
// form whatever the language: typed and shown with a point, the list in
// the decimal sign of the user's regional format.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QTranslator;

struct Language {
  QString code;           // ISO 639-1: "sk", "hu", "uk", "cs", "en"
  QString nativeName;     // as the language names itself: "Magyar"
  QString qtTranslation;  // Qt's own texts, "qtbase_hu"; none for English
};

// The five, Slovak first, in the order the language box lists them: the
// list in languages.tsv.
const QList<Language>& languages();
bool isKnownLanguage(const QString& code);
// The language of `code`, or null for one Kalvor does not speak.
const Language* findLanguage(const QString& code);

// The first of the five among a user's preferred languages, most wanted
// first, as the system or the browser gives them ("hu-HU", "uk", "en_GB",
// "C"), else Slovak.
QString preferredLanguage(const QStringList& uiLanguages);

// The language a teacher fixed on the command line ("--language hu" or
// "--language=hu"): empty when none is given. An unknown one is refused
// with a message on the standard error, and the program goes on as if none
// were given.
QString languageFromArguments(const QStringList& arguments);

// The language the program starts in: the one a teacher fixed (the command
// line; in a browser the page's ?lang=), else the student's last choice,
// else the first of the five the system or browser prefers, else Slovak.
// One per platform: Language_desktop.cpp, Language_wasm.cpp.
QString startLanguage(const QStringList& arguments);
// Keeps the student's choice for the next start.
void rememberLanguage(const QString& code);
// Makes the texts of `code` ready to be shown, then calls `ready(true)`, or
// `ready(false)` when they could not be had. On the desktop, and for Slovak
// everywhere, the program carries them: at once. In a browser another
// language's file is fetched the first time it is shown, and its letters'
// faces added with it.
void prepareLanguage(const QString& code, std::function<void(bool)> ready);
// Tells the page which language it shows (its lang attribute, by which a
// screen reader picks its voice); nothing on the desktop.
void showLanguageOnPage(const QString& code);

// The translations installed in the application: Kalvor's own texts and
// Qt's (context menus, standard buttons, what screen readers are told of a
// control), one language at a time.
class Translations : public QObject {
  Q_OBJECT
public:
  explicit Translations(QObject* parent = nullptr);
  ~Translations() override;

  // The application's one instance, made by the first call.
  static Translations* instance();

  // Shows the program in `code`: every widget gets Qt's LanguageChange
  // event. An unknown code changes nothing and returns false. Slovak needs
  // no translation of Kalvor's texts; when one of Qt's is missing, Qt's
  // texts stay in English and the program goes on. In a browser a language
  // shown for the first time comes once its file has (shownChanged), or
  // not at all (unavailable); a later call wins over an earlier one still
  // on its way.
  bool show(const QString& code);
  QString shown() const { return shown_; }

signals:
  void shownChanged(const QString& code);
  // The language `code` could not be shown (its file did not come): the
  // program stays in the language it shows.
  void unavailable(const QString& code);

private:
  void install(const QString& code);
  void removeInstalled();

  QList<QTranslator*> installed_;
  QString shown_ = QStringLiteral("sk");
  QString wanted_;       // the last language asked for
  bool loaded_ = false;  // a language has been installed once
};
