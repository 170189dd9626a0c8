#pragma once
// A caption's mnemonic in another script than Latin (Alt+П in Ukrainian) is
// typed only on a keyboard laid out for that script; a student in a Slovak
// lab has a Latin one. LatinMnemonics keeps a button's mnemonic of its
// Slovak caption working as a further shortcut while the caption shown has
// a mnemonic that is no Latin letter, unless the letter is the mnemonic of
// another control of the window in the language shown.

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAbstractButton;
class QShortcut;
class QWidget;

class LatinMnemonics : public QObject {
  Q_OBJECT

public:
  explicit LatinMnemonics(QWidget* window);

  // `slovakCaption` is the button's caption as its form gives it, "&Start".
  void keep(QAbstractButton* button, const QString& slovakCaption);
  // Call after the window's captions changed language.
  void update();

private:
  struct Kept {
    QPointer<QAbstractButton> button;
    QShortcut* shortcut;
  };
  QWidget* window_;
  std::vector<Kept> kept_;
};
