// The program in each of its languages: every text of both windows, the
// messages, what a screen reader hears and Qt's own texts come out in the
// language shown, a switch while a run goes on loses nothing of it, and
// the language a start takes comes from the command line, the student's
// last choice or the system, in that order.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <memory>
#include <utility>

#include "ErrorBox.h"
#include "Language.h"
#include "LanguageBox.h"
#include "MainWindowFixture.h"

namespace {

void showLanguage(const QString& code) {
  QVERIFY(Translations::instance()->show(code));
  // Qt tells the windows by posted events.
  QCoreApplication::sendPostedEvents();
}

// Every text of a window that the user reads or a screen reader says,
// by the control it belongs to: the title, captions, accessible names and
// descriptions (the windows it owns, such as the dialog, apart).
QMap<QString, QString> shownTexts(QWidget* window) {
  QMap<QString, QString> texts;
  texts.insert(QStringLiteral("window title"), window->windowTitle());
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (widget->window() != window || widget->objectName().isEmpty()) continue;
    // Named by its path from the window: the spin boxes' arrows are all
    // "up" and "down".
    QString name = widget->objectName();
    for (QWidget* parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
      name.prepend(parent->objectName() + QLatin1Char('/'));
    if (auto* label = qobject_cast<QLabel*>(widget)) texts.insert(name + QStringLiteral(" text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
      texts.insert(name + QStringLiteral(" text"), button->text());
    if (!widget->accessibleName().isEmpty()) texts.insert(name + QStringLiteral(" name"), widget->accessibleName());
    if (!widget->accessibleDescription().isEmpty())
      texts.insert(name + QStringLiteral(" description"), widget->accessibleDescription());
  }
  return texts;
}

// Where each label of a window stands.
QMap<QString, QRect> labelPlaces(QWidget* window) {
  QMap<QString, QRect> places;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->window() == window) places.insert(label->objectName(), label->geometry());
  return places;
}

// The editors whose context menus are Qt's: the list of diameters, and the
// diameter box and the spin boxes' edit lines in the settings.
enum class Editor { List, Box };

QStringList menuTexts(Editor editor) {
  QPlainTextEdit list(QStringLiteral("Memo1"));
  QLineEdit box(QStringLiteral("3.5"));
  // The menu is the editor's child: it goes before its editor.
  std::unique_ptr<QMenu> menu;
  if (editor == Editor::List)
    menu.reset(list.createStandardContextMenu());
  else
    menu.reset(box.createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

}  // namespace

class TranslationTest : public MainWindowFixture {
  Q_OBJECT

  QMap<Editor, QStringList> english_;

private slots:
  // Qt's own English menus first, with no translation installed.
  void initTestCase() {
    showLanguage(QStringLiteral("en"));
    for (Editor editor : {Editor::List, Editor::Box}) english_[editor] = menuTexts(editor);
  }

  void cleanup() {
    showLanguage(QStringLiteral("sk"));
    MainWindowFixture::cleanup();
  }

  void contextMenus_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("shown");
    QTest::addRow("sk, list, Copy") << "sk" << Editor::List << "&Copy" << "&Kopírovať";
    QTest::addRow("sk, list, Undo") << "sk" << Editor::List << "&Undo" << "&Späť";
    QTest::addRow("sk, box, Paste") << "sk" << Editor::Box << "&Paste" << "V&ložiť";
    QTest::addRow("sk, box, Select All") << "sk" << Editor::Box << "Select All" << "Vybrať všetko";
    QTest::addRow("hu, list, Copy") << "hu" << Editor::List << "&Copy" << "&Másolás";
    QTest::addRow("hu, box, Select All") << "hu" << Editor::Box << "Select All" << "Összes kijelölése";
    QTest::addRow("uk, list, Copy") << "uk" << Editor::List << "&Copy" << "&Копіювати";
    QTest::addRow("uk, box, Undo") << "uk" << Editor::Box << "&Undo" << "&Повернути";
    QTest::addRow("cs, list, Copy") << "cs" << Editor::List << "&Copy" << "&Kopírovat";
    QTest::addRow("cs, box, Select All") << "cs" << Editor::Box << "Select All" << "Vybrat vše";
    QTest::addRow("en, list, Copy") << "en" << Editor::List << "&Copy" << "&Copy";
  }

  // Qt's context menus come in the language shown, none of their items
  // left in English (but in English).
  void contextMenus() {
    QFETCH(QString, language);
    QFETCH(Editor, editor);
    QFETCH(QString, english);
    QFETCH(QString, shown);

    showLanguage(language);
    const QStringList before = english_.value(editor);
    const int at = before.indexOf(english);
    QVERIFY2(at >= 0, qPrintable(before.join(QStringLiteral(", "))));
    const QStringList after = menuTexts(editor);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(at), shown);
    if (language == QLatin1String("en")) return;
    for (int i = 0; i < after.size(); ++i)
      QVERIFY2(after[i] != before[i], qPrintable(before[i] + " stays untranslated"));
  }

  void errorBox_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addRow("sk") << "sk" << "Chyba";
    QTest::addRow("hu") << "hu" << "Hiba";
    QTest::addRow("uk") << "uk" << "Помилка";
    QTest::addRow("cs") << "cs" << "Chyba";
    QTest::addRow("en") << "en" << "Error";
  }

  // The error box, titled in the language shown, with one button, "OK".
  void errorBox() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    showLanguage(language);
    showErrorBox(nullptr, QStringLiteral("x"));
    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), QStringLiteral("x"));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
  }

  void languages_data() {
    QTest::addColumn<QString>("language");
    for (const Language& language : languages()) QTest::addRow("%s", qPrintable(language.code)) << language.code;
  }

  // A window switched to a language while open shows exactly what one
  // started in that language shows, in both windows, labels in the same
  // places; and switched back it is as it was.
  void switchMatchesStart_data() { languages_data(); }
  void switchMatchesStart() {
    QFETCH(QString, language);
    const QMap<QString, QString> slovakMain = shownTexts(mainWindow);
    const QMap<QString, QString> slovakDialog = shownTexts(settingsDialog);
    const QMap<QString, QRect> slovakPlaces = labelPlaces(settingsDialog);

    showLanguage(language);
    const QMap<QString, QString> switchedMain = shownTexts(mainWindow);
    const QMap<QString, QString> switchedDialog = shownTexts(settingsDialog);
    const QMap<QString, QRect> switchedPlaces = labelPlaces(settingsDialog);
    {
      MainWindow started;
      started.show();
      QVERIFY(QTest::qWaitForWindowExposed(&started));
      QCOMPARE(switchedMain, shownTexts(&started));
      // Built now, after the window was shown: polished as it is when opened.
      started.settingsDialog()->ensurePolished();
      QCOMPARE(switchedDialog, shownTexts(started.settingsDialog()));
      QCOMPARE(switchedPlaces, labelPlaces(started.settingsDialog()));
      QCOMPARE(labelPlaces(mainWindow), labelPlaces(&started));
    }
    showLanguage(QStringLiteral("sk"));
    QCOMPARE(shownTexts(mainWindow), slovakMain);
    QCOMPARE(shownTexts(settingsDialog), slovakDialog);
    QCOMPARE(labelPlaces(settingsDialog), slovakPlaces);
  }

  void nothingLeftInSlovak_data() {
    QTest::addColumn<QString>("language");
    // Texts a language writes as Slovak does.
    QTest::addColumn<QStringList>("same");
    const QStringList everywhere{"Kalvor", "Memo1", "0.00", "s", "Kalvor 2026", "OK"};
    QTest::addRow("hu") << "hu" << everywhere + QStringList{"Start/Stop"};
    QTest::addRow("uk") << "uk" << everywhere;
    QTest::addRow("cs") << "cs"
                        << everywhere + QStringList{"Viskozita", "&Start", "Start/Stop", "Stopky", "sekundy",
                                                    "Lab. fyziky", "Jazyk (Language)", "Dráha [cm]: ",
                                                    "Dráha [cm]", "Možnosti dyn. viskozity: ",
                                                    "Možnosti dyn. viskozity"};
    QTest::addRow("en") << "en" << everywhere + QStringList{"&Start", "Start/Stop"};
  }

  // Every text of both windows changes from the Slovak, but those the
  // language writes the same.
  void nothingLeftInSlovak() {
    QFETCH(QString, language);
    QFETCH(QStringList, same);
    QMap<QString, QString> slovak = shownTexts(mainWindow);
    slovak.insert(shownTexts(settingsDialog));
    showLanguage(language);
    QMap<QString, QString> shown = shownTexts(mainWindow);
    shown.insert(shownTexts(settingsDialog));
    QCOMPARE(shown.keys(), slovak.keys());
    for (auto it = slovak.cbegin(); it != slovak.cend(); ++it) {
      if (same.contains(it.value())) continue;
      QVERIFY2(shown.value(it.key()) != it.value(),
               qPrintable(QStringLiteral("%1 stays \"%2\"").arg(it.key(), it.value())));
    }
    // What a screen reader says of a spin box is the box's edit line's name.
    QCOMPARE(settingsUi.distanceSpin->findChild<QLineEdit*>()->accessibleName(),
             settingsUi.distanceSpin->accessibleName());
  }

  // Each field of the dialog is named by its label as the label reads,
  // without its colon, in every language: the field itself, what Qt's
  // accessibility tells a screen reader, and the dialog's caption of the
  // setting. No label is told as a field's label (a screen reader would read
  // its colon instead of the field's name).
  void fieldsNamedByTheirLabels_data() { languages_data(); }
  void fieldsNamedByTheirLabels() {
    QFETCH(QString, language);
    showLanguage(language);
    const std::pair<const char*, QWidget*> fields[] = {
        {"diameterLabel", settingsUi.diameterEdit},         {"distanceLabel", settingsUi.distanceSpin},
        {"tubeLabel", settingsUi.tubeSpin},                 {"ballDensityLabel", settingsUi.ballDensitySpin},
        {"liquidDensityLabel", settingsUi.liquidDensitySpin}, {"liquidLabel", settingsUi.liquidSpin}};
    for (const auto& [labelName, field] : fields) {
      const auto* label = findControl<QLabel>(settingsDialog, labelName);
      QString name = label->text();
      QVERIFY2(name.endsWith(QStringLiteral(": ")), qPrintable(name));
      name.chop(2);
      QCOMPARE(field->accessibleName(), name);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
      QVERIFY(accessible);
      QCOMPARE(accessible->text(QAccessible::Name), name);
      QVERIFY(accessible->relations(QAccessible::Label).isEmpty());
      QCOMPARE(label->buddy(), nullptr);
    }
    QCOMPARE(settingsDialog->caption(kalvor::Setting::BallDiameter), settingsUi.diameterEdit->accessibleName());
    QCOMPARE(settingsDialog->caption(kalvor::Setting::Liquid), settingsUi.liquidSpin->accessibleName());
  }

  // Alt and a caption's underlined letter press one button only.
  void mnemonicsAreUnique_data() { languages_data(); }
  void mnemonicsAreUnique() {
    QFETCH(QString, language);
    showLanguage(language);
    for (QWidget* window : {static_cast<QWidget*>(mainWindow), static_cast<QWidget*>(settingsDialog)}) {
      QMap<QString, QString> keys;
      for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (key.isEmpty()) continue;
        const QString shown = key.toString();
        QVERIFY2(!keys.contains(shown), qPrintable(QStringLiteral("%1 and %2 share %3")
                                                       .arg(keys.value(shown), button->text(), shown)));
        keys.insert(shown, button->text());
      }
    }
  }

  // Alt and a letter on a Latin keyboard: the caption's own mnemonic, or
  // the Slovak one where the language's are Cyrillic; nothing else.
  void latinMnemonics_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");  // "start", "settings" or ""
    const struct {
      const char* language;
      Qt::Key key;
      const char* pressed;
    } rows[] = {
        {"sk", Qt::Key_S, "start"},        {"sk", Qt::Key_N, "settings"},
        {"hu", Qt::Key_I, "start"},        {"hu", Qt::Key_B, "settings"},
        {"hu", Qt::Key_S, ""},             {"hu", Qt::Key_N, ""},
        {"uk", Qt::Key(0x041F), "start"},  {"uk", Qt::Key(0x041C), "settings"},  // П, М
        {"uk", Qt::Key_S, "start"},        {"uk", Qt::Key_N, "settings"},
        {"cs", Qt::Key_S, "start"},        {"cs", Qt::Key_N, "settings"},
        {"en", Qt::Key_S, "start"},        {"en", Qt::Key_T, "settings"},
        {"en", Qt::Key_N, ""},
    };
    for (const auto& row : rows)
      QTest::addRow("%s Alt+%s", row.language, qPrintable(QKeySequence(row.key).toString()))
          << QString::fromLatin1(row.language) << int(row.key) << QString::fromLatin1(row.pressed);
  }
  void latinMnemonics() {
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    showLanguage(language);
    settingsDialog->hide();
    const qsizetype lines = listLines(*mainWindow).size();
    // With its letter's text, as a keyboard of the letter's script sends it.
    QTest::sendKeyEvent(QTest::Click, mainWindow, Qt::Key(key), QString(QChar(key)).toLower(), Qt::AltModifier);
    // A button pressed by its mnemonic is released after a moment.
    QTest::qWait(300);
    QCOMPARE(listLines(*mainWindow).size() > lines, pressed == QLatin1String("start"));
    QCOMPARE(settingsDialog->isVisible(), pressed == QLatin1String("settings"));
  }

  void refusalMessage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addRow("sk") << "sk"
                        << "Pole „Priemer [mm]“ v nastaveniach (tlačidlo „Nastavenia“) musí obsahovať číslo "
                           "zapísané s desatinnou bodkou, napríklad 3.5.";
    QTest::addRow("hu") << "hu"
                        << "A beállítások („Beállítások” gomb) „Átmérő [mm]” mezőjében tizedesponttal írt "
                           "számnak kell állnia, például 3.5.";
    QTest::addRow("uk") << "uk"
                        << "Поле «Діаметр [мм]» у параметрах (кнопка «Параметри») має містити число, записане "
                           "з десятковою крапкою, наприклад 3.5.";
    QTest::addRow("cs") << "cs"
                        << "Pole „Průměr [mm]“ v nastavení (tlačítko „Nastavení“) musí obsahovat číslo zapsané "
                           "s desetinnou tečkou, například 3.5.";
    QTest::addRow("en") << "en"
                        << "The field “Diameter [mm]” in the settings (the “Settings” button) must contain a "
                           "number written with a decimal point, for example 3.5.";
  }

  // A refused setting's message names the field and the settings button
  // as the windows show them in the language shown.
  void refusalMessage() {
    QFETCH(QString, language);
    QFETCH(QString, message);
    showLanguage(language);
    settingsUi.diameterEdit->setText(QStringLiteral("3,5"));
    click(ui.startButton);
    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->text(), message);
  }

  // Switching while the ball falls and the stopwatch runs, with a setting
  // half typed, loses nothing: the list, the ball, the stopwatch, the
  // timer, the typed texts; the run goes on.
  void switchDuringRunLosesNothing() {
    click(ui.startButton);
    tick();
    tick();
    click(ui.stopwatchButton);
    tick();
    settingsDialog->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(settingsDialog));
    settingsUi.diameterEdit->setText(QStringLiteral("4.2"));
    setSpinText(settingsUi.distanceSpin, QStringLiteral("55"));
    const QStringList lines = listLines(*mainWindow);
    const QRect ball = ui.ball->geometry();
    const QString reading = ui.stopwatchReading->text();

    ui.languageBox->setFocus();
    showLanguage(QStringLiteral("uk"));
    QCOMPARE(ui.settingsButton->text(), QStringLiteral("Пара&метри"));
    QCOMPARE(listLines(*mainWindow), lines);
    QCOMPARE(ui.ball->geometry(), ball);
    QCOMPARE(ui.stopwatchReading->text(), reading);
    QVERIFY(ui.fallTimer->isActive());
    QCOMPARE(settingsUi.diameterEdit->text(), QStringLiteral("4.2"));
    QCOMPARE(settingsUi.distanceSpin->findChild<QLineEdit*>()->text(), QStringLiteral("55"));
    QVERIFY(settingsDialog->isVisible());
    QCOMPARE(ui.languageBox->currentText(), QStringLiteral("Українська"));

    tick();
    QVERIFY(ui.ball->y() > ball.y());
    click(ui.stopwatchButton);
    QVERIFY(ui.stopwatchReading->text() != reading);
  }

  // The language box lists each language by its own name; the keyboard
  // picks one, which every window shows at once and the next start takes.
  void languageBox() {
    QStringList names;
    for (int i = 0; i < ui.languageBox->count(); ++i) names << ui.languageBox->itemText(i);
    QCOMPARE(names, QStringList({"Slovenčina", "Magyar", "Українська", "Čeština", "English"}));
    QCOMPARE(ui.languageBox->currentText(), QStringLiteral("Slovenčina"));
    QCOMPARE(ui.languageBox->accessibleName(), QStringLiteral("Jazyk (Language)"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ui.languageBox);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);

    // Reached by Tab from the stopwatch's button.
    ui.stopwatchButton->setFocus();
    QTest::keyClick(mainWindow, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.languageBox);
    QTest::keyClick(ui.languageBox, Qt::Key_Down);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Translations::instance()->shown(), QStringLiteral("hu"));
    QCOMPARE(ui.settingsButton->text(), QStringLiteral("&Beállítások"));
    QCOMPARE(ui.languageBox->accessibleName(), QStringLiteral("Nyelv (Language)"));
    QCOMPARE(settingsDialog->windowTitle(), QStringLiteral("Add meg a kezdeti értékeket"));
    QCOMPARE(::startLanguage({QStringLiteral("kalvor")}), QStringLiteral("hu"));
    QSettings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor")).remove(QStringLiteral("language"));
  }

  // The box's list is a window of its own: built when the student first
  // opens it, and then in the box's font, as every other list of the
  // window's would be.
  void languageListBuiltWhenOpened() {
    auto* box = qobject_cast<LanguageBox*>(ui.languageBox);
    QVERIFY(box);
    QVERIFY(!box->listBuilt());
    box->showPopup();
    QVERIFY(box->listBuilt());
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(box->view()->font().family(), box->font().family());
    QCOMPARE(box->view()->font().pixelSize(), box->font().pixelSize());
    QVERIFY(box->font().pixelSize() > 0);
    box->hidePopup();
    // A later change of the window's font reaches the list as Qt's box passes it.
    QFont larger = mainWindow->font();
    larger.setPixelSize(box->font().pixelSize() + 3);
    mainWindow->setFont(larger);
    QCOMPARE(box->view()->font().pixelSize(), larger.pixelSize());
  }

  void preferredLanguage_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("language");
    QTest::addRow("first known") << QStringList{"de-DE", "hu-HU", "en"} << "hu";
    QTest::addRow("region with underscore") << QStringList{"cs_CZ"} << "cs";
    QTest::addRow("capitals") << QStringList{"UK-ua"} << "uk";
    QTest::addRow("English before Slovak") << QStringList{"en-GB", "sk-SK"} << "en";
    QTest::addRow("C locale") << QStringList{"C"} << "sk";
    QTest::addRow("none known") << QStringList{"de", "pl-PL"} << "sk";
    QTest::addRow("none") << QStringList{} << "sk";
  }

  void preferredLanguage() {
    QFETCH(QStringList, preferred);
    QFETCH(QString, language);
    QCOMPARE(::preferredLanguage(preferred), language);
  }

  void startLanguage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("language");
    // "system": the first of the five the system prefers, else Slovak (the
    // tests run in the C locale: Slovak on Linux, English under Wine).
    QTest::addRow("nothing: the system's") << QStringList{"kalvor"} << "" << "system";
    QTest::addRow("kept") << QStringList{"kalvor"} << "cs" << "cs";
    QTest::addRow("option") << QStringList{"kalvor", "--language", "hu"} << "" << "hu";
    QTest::addRow("option with =") << QStringList{"kalvor", "--language=uk"} << "" << "uk";
    QTest::addRow("option before kept") << QStringList{"kalvor", "--language", "en"} << "cs" << "en";
    QTest::addRow("unknown option: kept") << QStringList{"kalvor", "--language", "de"} << "cs" << "cs";
    QTest::addRow("option without value") << QStringList{"kalvor", "--language"} << "" << "system";
    QTest::addRow("unknown kept") << QStringList{"kalvor"} << "xx" << "system";
  }

  void startLanguage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, kept);
    QFETCH(QString, language);
    QSettings settings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor"));
    if (kept.isEmpty())
      settings.remove(QStringLiteral("language"));
    else
      settings.setValue(QStringLiteral("language"), kept);
    settings.sync();
    if (language == QLatin1String("system")) language = ::preferredLanguage(QLocale::system().uiLanguages());
    QCOMPARE(::startLanguage(arguments), language);
    settings.remove(QStringLiteral("language"));
  }

  // Numbers keep their form whatever the language: the list writes the
  // decimal sign of the regional format (here Slovak's comma) in English
  // too, and the stopwatch a point.
  void numbersFollowTheRegionNotTheLanguage() {
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    showLanguage(QStringLiteral("en"));
    click(ui.startButton);
    const QString line = listLines(*mainWindow).constLast();
    QVERIFY2(line.contains(QLatin1Char(',')) && line.endsWith(QStringLiteral(" mm")), qPrintable(line));
    click(ui.stopwatchButton);
    clock.ms += 1'230;
    click(ui.stopwatchButton);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("1.23"));
  }

  // A code the program does not know changes nothing.
  void unknownLanguageRefused() {
    QVERIFY(!Translations::instance()->show(QStringLiteral("de")));
    QCOMPARE(Translations::instance()->shown(), QStringLiteral("sk"));
    QCOMPARE(ui.settingsButton->text(), QStringLiteral("&Nastavenia"));
  }
};

int main(int argc, char* argv[]) { return runInApplication<TranslationTest>(argc, argv); }

#include "translation_test.moc"
