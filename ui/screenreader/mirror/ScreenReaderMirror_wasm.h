#pragma once
// The screen reader's mirror in a web browser: a part of the page, hidden
// from sight but not from screen readers, that holds the open windows as the
// page's own elements: a labelled region per window, its buttons, texts, the
// diameter's field, the spin boxes and the list. It catches up with what
// Qt's accessibility reports, and what the student does to its elements is
// done to the program's controls (the page's listeners are in
// ScreenReader_wasm.js). Two live regions say where the keyboard moved, an
// error box's message and what the program announces. Below the windows it
// gives the click's switch "Zvuk pri ryskách" its place.

#include <QAccessible>
#include <QObject>
#include <QString>

#include <emscripten/val.h>

#include <unordered_map>

#include "ScreenReaderRoles_wasm.h"

class QWidget;

class ScreenReaderMirror final : public QObject {
public:
  // Puts the mirror into the page, for the windows of `window`'s program;
  // it goes from the page with the window.
  explicit ScreenReaderMirror(QWidget* window);
  ~ScreenReaderMirror() override;

  // Qt's accessibility reports a change: the mirror follows on the next turn
  // of the event loop, once for however many changes came together.
  void accessibilityEvent(QAccessibleEvent* event);
  void refresh();

  // Says `text` in a live region: politely, or at once (`assertive`).
  void announce(const QString& text, bool assertive);

  // What the student did to the element of the control `id`: pressed it,
  // typed `text` into it and left it, or pressed `key` on a spin button.
  void press(QAccessible::Id id);
  void type(QAccessible::Id id, const QString& text);
  void step(QAccessible::Id id, const QString& key);
  // The student picked the item at `index` of a choice (the language box).
  void choose(QAccessible::Id id, int index);

private:
  using val = emscripten::val;
  using Kind = ScreenReaderRoles::Kind;

  struct Node {
    val element;
    Kind kind;
    unsigned seen;
    QString lines;  // a list's text, as its items were last made from it
  };

  val liveRegion(const char* politeness, const char* id);
  void announceFocus(QAccessibleInterface* control);
  void scheduleSync();
  void sync();
  void mirrorChildren(QAccessibleInterface* parent, val& into, int& index);
  void mirrorControl(QAccessibleInterface* control, val& into, int& index);
  // What the mirror calls a control.
  static QString nameOf(QAccessibleInterface* control);
  void mirrorChoice(QAccessibleInterface* control, emscripten::val& element);
  void mirrorList(QAccessibleInterface* control, val& element);
  val node(QAccessibleInterface* control, Kind kind, val& parent, int index);

  QWidget* const window_;
  val root_ = val::null();
  val windows_ = val::null();
  val polite_ = val::null();
  val assertive_ = val::null();
  std::unordered_map<QAccessible::Id, Node> nodes_;
  unsigned generation_ = 0;
  bool syncPending_ = false;
};
