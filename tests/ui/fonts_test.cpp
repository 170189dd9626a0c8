// The faces the page carries (Liberation Sans and Mono cut to the letters
// Kalvor shows, renamed Kalvor Sans and Kalvor Mono) have a glyph for every
// letter the windows can show: what the forms and the program write, Qt's
// Slovak texts in the menus and the error box, and whatever a student types
// into the list in Slovak, Czech or any Central European language (Latin-1
// and Latin Extended-A whole). A letter without one would show as an empty
// box in the browser, which has no other face to fall back on. Ukrainian's
// Cyrillic is in companions (Kalvor Sans Cyrillic, Kalvor Mono Cyrillic)
// that the page loads with Ukrainian alone: the other languages need none
// of it, and the faces carry no more of it than the language box's
// "Українська".

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScopeGuard>

#include <memory>

#include "Language.h"
#include "MainWindowFixture.h"

namespace {

// Every text a window shows: its title, its labels', buttons' and editors'.
QString shownTexts(QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) texts << button->text();
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) texts << edit->text();
  for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) texts << edit->toPlainText();
  return texts.join(QLatin1Char(' '));
}

QString menuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  return texts.join(QLatin1Char(' '));
}

QString characterRange(char32_t first, char32_t last) {
  QString text;
  for (char32_t c = first; c <= last; ++c) text += QString::fromUcs4(&c, 1);
  return text;
}

// The letters of TEXT that FONT has no glyph for, as U+XXXX.
QStringList missingGlyphs(const QRawFont& font, const QString& text) {
  QStringList missing;
  for (char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c) || !QChar::isPrint(c) || font.supportsCharacter(c)) continue;
    const QString name = QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
    if (!missing.contains(name)) missing << name;
  }
  return missing;
}

const QStringList Faces{QStringLiteral("KalvorSans-Regular.ttf"), QStringLiteral("KalvorSans-Bold.ttf"),
                         QStringLiteral("KalvorMono-Bold.ttf")};
// Each face's companion with the letters that only Ukrainian needs.
QString companionOf(const QString& face) {
  return QString(face).replace(QLatin1Char('-'), QStringLiteral("Cyrillic-"));
}

}  // namespace

class FontsTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  // The faces are there under their new names: the licence's Reserved Font
  // Name stays with the fonts as they were made.
  void facesAreRenamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addRow("sans") << Faces[0] << "Kalvor Sans";
    QTest::addRow("sans bold") << Faces[1] << "Kalvor Sans";
    QTest::addRow("mono bold") << Faces[2] << "Kalvor Mono";
    QTest::addRow("sans, Ukrainian's") << companionOf(Faces[0]) << "Kalvor Sans Cyrillic";
    QTest::addRow("sans bold, Ukrainian's") << companionOf(Faces[1]) << "Kalvor Sans Cyrillic";
    QTest::addRow("mono bold, Ukrainian's") << companionOf(Faces[2]) << "Kalvor Mono Cyrillic";
  }
  void facesAreRenamed() {
    QFETCH(QString, file);
    QFETCH(QString, family);
    const QRawFont font(QStringLiteral(":/fonts/") + file, 16);
    QVERIFY(font.isValid());
    QCOMPARE(font.familyName(), family);
  }

  void windowsTextsHaveGlyphs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("copy");  // the menus' Copy
    QTest::addRow("sk") << "sk" << "Kopírovať";
    QTest::addRow("hu") << "hu" << "Másolás";
    QTest::addRow("uk") << "uk" << "Копіювати";
    QTest::addRow("cs") << "cs" << "Kopírovat";
    QTest::addRow("en") << "en" << "Copy";
  }

  // What the windows write in each language, the error box, the language
  // box and Qt's menus among them.
  void windowsTextsHaveGlyphs() {
    QFETCH(QString, language);
    QFETCH(QString, copy);
    QVERIFY(Translations::instance()->show(language));
    QCoreApplication::sendPostedEvents();
    const auto backToSlovak = qScopeGuard([] { Translations::instance()->show(QStringLiteral("sk")); });
    // Only Ukrainian's texts may need the companions.
    const bool withCompanions = language == QLatin1String("uk");
    checkGlyphs(QStringLiteral("main window"), shownTexts(mainWindow), withCompanions);
    checkGlyphs(QStringLiteral("settings dialog"), shownTexts(settingsDialog), withCompanions);

    // The error box, as the window writes it for a refused setting.
    settingsUi.diameterEdit->setText(QStringLiteral("abc"));
    click(ui.startButton);
    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    checkGlyphs(QStringLiteral("error box"), shownTexts(box) + box->text(), withCompanions);
    closeErrorBoxes();

    // Every language's name in the language box.
    QString names;
    for (const Language& shown : languages()) names += shown.nativeName;
    checkGlyphs(QStringLiteral("language box"), names);

    // Qt's own texts: the list's and the boxes' context menus.
    const std::unique_ptr<QMenu> listMenu(ui.measurementList->createStandardContextMenu());
    const std::unique_ptr<QMenu> boxMenu(settingsUi.diameterEdit->createStandardContextMenu());
    QVERIFY(menuTexts(listMenu.get()).contains(copy));
    checkGlyphs(QStringLiteral("context menus"), menuTexts(listMenu.get()) + menuTexts(boxMenu.get()),
                withCompanions);
  }

  // The faces every language loads carry of Ukrainian's Cyrillic only the
  // letters of its name in the language box: the rest comes with Ukrainian.
  void facesCarryNoMoreCyrillic() {
    QString named;
    for (const Language& language : languages()) named += language.nativeName;
    for (const QString& face : Faces) {
      const QRawFont font(QStringLiteral(":/fonts/") + face, 16);
      QVERIFY(font.isValid());
      QStringList extra;
      for (char32_t c = 0x400; c <= 0x4ff; ++c)
        if (font.supportsCharacter(c) && !named.contains(QString::fromUcs4(&c, 1)))
          extra << QString::fromUcs4(&c, 1);
      QVERIFY2(extra.isEmpty(), qPrintable(face + QStringLiteral(" carries ") + extra.join(QLatin1Char(' '))));
    }
  }

  // What a student may type into the list, and the guide's signs.
  void typedLettersHaveGlyphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("Slovak alphabet")
        << QStringLiteral("aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"
                          "AÁÄBCČDĎEÉFGHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ");
    QTest::addRow("Czech alphabet")
        << QStringLiteral("aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž"
                          "AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ");
    QTest::addRow("digits, units and signs")
        << QStringLiteral("0123456789 mm cm kg/m3 Pa·s ± × − ° µ ² ³ „“ ‚‘ – — … € η ρ π Δ v₀");
    QTest::addRow("Latin-1") << characterRange(0x20, 0x7e) + characterRange(0xa0, 0xff);
    QTest::addRow("Latin Extended-A") << characterRange(0x100, 0x17f);
  }
  void typedLettersHaveGlyphs() {
    QFETCH(QString, text);
    checkGlyphs(QString::fromLatin1(QTest::currentDataTag()), text);
  }

private:
  // Every letter of `text` is in each face, or (`withCompanions`) in the
  // face or its companion.
  static void checkGlyphs(const QString& what, const QString& text, bool withCompanions = false) {
    QVERIFY2(!text.trimmed().isEmpty(), qPrintable(what));
    for (const QString& face : Faces) {
      const QRawFont font(QStringLiteral(":/fonts/") + face, 16);
      QVERIFY(font.isValid());
      QStringList missing = missingGlyphs(font, text);
      if (withCompanions && !missing.isEmpty()) {
        const QRawFont companion(QStringLiteral(":/fonts/") + companionOf(face), 16);
        QVERIFY(companion.isValid());
        QString left;
        for (char32_t c : text.toUcs4())
          if (!font.supportsCharacter(c)) left += QString::fromUcs4(&c, 1);
        missing = missingGlyphs(companion, left);
      }
      QVERIFY2(missing.isEmpty(),
               qPrintable(QStringLiteral("%1: %2 lacks %3").arg(what, face, missing.join(' '))));
    }
  }
};

int main(int argc, char* argv[]) { return runInApplication<FontsTest>(argc, argv); }

#include "fonts_test.moc"
