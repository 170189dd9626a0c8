/*
 * Creates each kept button's shortcut once, from its Slovak caption, and then only switches it on
 * or off by the captions the window's controls hold at that moment, so update() must run after
 * they are retranslated.
 */
#include "LatinMnemonics.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace {

bool isLatinLetter(const QKeySequence& mnemonic) {
  if (mnemonic.isEmpty()) return false;
  const Qt::Key key = mnemonic[0].key();
  return key >= Qt::Key_A && key <= Qt::Key_Z;
}

// The mnemonics of the window's controls in the language shown, but `except`'s.
QSet<QKeySequence> mnemonicsBut(QWidget* window, const QAbstractButton* except) {
  QSet<QKeySequence> keys;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Child dialogs' widgets are found too, but their mnemonics act in their own window.
    if (widget == except || widget->window() != window) continue;
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) caption = label->text();
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) keys.insert(key);
  }
  return keys;
}

}  // namespace

LatinMnemonics::LatinMnemonics(QWidget* window) : QObject(window), window_(window) {}

void LatinMnemonics::keep(QAbstractButton* button, const QString& slovakCaption) {
  const QKeySequence slovak = QKeySequence::mnemonic(slovakCaption);
  if (!isLatinLetter(slovak)) return;
  auto* shortcut = new QShortcut(slovak, window_);
  shortcut->setContext(Qt::WindowShortcut);
  QPointer<QAbstractButton> target(button);
  // As the button's own mnemonic does: a visible, enabled button is clicked.
  connect(shortcut, &QShortcut::activated, button, [target] {
    if (target && target->isVisible() && target->isEnabled()) target->animateClick();
  });
  kept_.push_back({target, shortcut});
  // A new QShortcut starts enabled and would clash with the button's own Alt+S while Slovak is
  // shown.
  update();
}

void LatinMnemonics::update() {
  for (const Kept& kept : kept_) {
    // The shortcut belongs to the window and can outlive its button.
    if (!kept.button) {
      kept.shortcut->setEnabled(false);
      continue;
    }
    const QKeySequence own = QKeySequence::mnemonic(kept.button->text());
    // With Alt+П shown, Alt+S is on unless another control has it: Qt does not emit activated for
    // an ambiguous key.
    kept.shortcut->setEnabled(!isLatinLetter(own) && !mnemonicsBut(window_, kept.button).contains(kept.shortcut->key()));
  }
}
