// Qt's own texts that the program shows (the context menus of the list and
// of the settings' boxes) come out in Slovak.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "Application.h"
#include "ErrorBox.h"
#include "RunInApplication.h"

namespace {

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

class TranslationTest : public QObject {
  Q_OBJECT

  QMap<Editor, QStringList> english_;

private slots:
  // The menus in Qt's own English first, then the program's Slovak loaded.
  // The start-up has loaded it already: its translators go (a translator
  // removes itself as it goes) while the English menus are read.
  void initTestCase() {
    auto* application = static_cast<Application*>(QCoreApplication::instance());
    const QList<QTranslator*> loaded = application->findChildren<QTranslator*>();
    QVERIFY(!loaded.isEmpty());
    qDeleteAll(loaded);
    for (Editor editor : {Editor::List, Editor::Box}) english_[editor] = menuTexts(editor);
    QVERIFY(application->loadSlovakTranslation());
  }

  void contextMenusAreSlovak_data() {
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("slovak");
    QTest::addRow("list, Copy") << Editor::List << "&Copy" << "&Kopírovať";
    QTest::addRow("list, Undo") << Editor::List << "&Undo" << "&Späť";
    QTest::addRow("box, Undo") << Editor::Box << "&Undo" << "&Späť";
    QTest::addRow("box, Paste") << Editor::Box << "&Paste" << "V&ložiť";
    QTest::addRow("box, Select All") << Editor::Box << "Select All" << "Vybrať všetko";
  }

  void contextMenusAreSlovak() {
    QFETCH(Editor, editor);
    QFETCH(QString, english);
    QFETCH(QString, slovak);

    const QStringList before = english_.value(editor);
    const int at = before.indexOf(english);
    QVERIFY2(at >= 0, qPrintable(before.join(QStringLiteral(", "))));
    const QStringList after = menuTexts(editor);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(at), slovak);
    // No item of the menu stays in English.
    for (int i = 0; i < after.size(); ++i)
      QVERIFY2(after[i] != before[i], qPrintable(before[i] + " stays untranslated"));
  }

  // Kalvor's error box, with the Slovak texts loaded: titled "Chyba", one
  // button, which reads "OK" (the Slovak word as well).
  void errorBoxButtonReadsOk() {
    showErrorBox(nullptr, QStringLiteral("x"));
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible()) box = found;
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Chyba"));
    QCOMPARE(box->text(), QStringLiteral("x"));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
    box->close();
  }
};

int main(int argc, char* argv[]) { return runInApplication<TranslationTest>(argc, argv); }

#include "translation_test.moc"
