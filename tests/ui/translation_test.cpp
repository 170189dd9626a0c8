// Qt's own texts (context menus, standard buttons) come out in Slovak.

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "Application.h"

namespace {

QStringList MenuTexts(QPlainTextEdit& edit) {
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT
private slots:
  void contextMenuAndButtonsAreSlovak() {
    auto* application = static_cast<Application*>(QCoreApplication::instance());
    QPlainTextEdit edit(QStringLiteral("Memo1"));
    const QStringList english = MenuTexts(edit);
    QVERIFY(english.contains(QStringLiteral("&Copy")));

    QVERIFY(application->LoadSlovakTranslation());

    const QStringList slovak = MenuTexts(edit);
    QCOMPARE(slovak.size(), english.size());
    for (int i = 0; i < slovak.size(); ++i)
      QVERIFY2(slovak[i] != english[i], qPrintable(english[i] + " stays untranslated"));
    QVERIFY(slovak.contains(QStringLiteral("&Kopírovať")));

    // The error box's only button; "OK" is the Slovak word as well.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Chyba"), QStringLiteral("x"),
                    QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
  }
};

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  TranslationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
