#include "ScreenReaderMirror_wasm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>

#include "PageElements_wasm.h"

using emscripten::val;

// The page's side of the mirror (ScreenReader_wasm.js): the listeners on its
// root, which call the program back, and the live regions' speech.
extern "C" {
void kalvor_mirror_listen(emscripten::EM_VAL root);
void kalvor_mirror_say(emscripten::EM_VAL region, emscripten::EM_VAL text);
}

ScreenReaderMirror::ScreenReaderMirror(QWidget* window) : QObject(window), window_(window) {
  root_ = PageElements::newElement("div");
  root_.set("id", val(std::string("kalvor-reader")));
  // Out of sight, not out of the accessibility tree: clipped to nothing
  // (display: none or visibility: hidden would hide it from screen readers).
  root_["style"].set("cssText", val(std::string(
      "position:absolute;left:0;top:0;width:1px;height:1px;margin:-1px;padding:0;border:0;"
      "overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap")));
  windows_ = PageElements::newElement("div");
  root_.call<void>("appendChild", windows_);
  // The page's listeners; below the windows, the click's switch (MarkSound_wasm.js).
  kalvor_mirror_listen(root_.as_handle());

  // Live regions: what Kalvor says as it happens, politely and at once.
  polite_ = liveRegion("polite", "kalvor-notice");
  assertive_ = liveRegion("assertive", "kalvor-alert");

  PageElements::document()["body"].call<void>("appendChild", root_);
}

ScreenReaderMirror::~ScreenReaderMirror() { root_.call<void>("remove"); }

void ScreenReaderMirror::accessibilityEvent(QAccessibleEvent* event) {
  switch (event->type()) {
    case QAccessible::Focus:
      if (QAccessibleInterface* control = event->accessibleInterface()) announceFocus(control);
      break;
    case QAccessible::Alert:
      // An error box: its message at once, before anything else.
      if (QAccessibleInterface* box = event->accessibleInterface()) {
        const QString message = box->text(QAccessible::Value);
        announce(message.isEmpty() ? box->text(QAccessible::Name) : message, true);
      }
      break;
    case QAccessible::LocationChanged:
    case QAccessible::ParentChanged:
    case QAccessible::SelectionAdd:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
      return;  // nothing a screen reader reads in the mirror
    default:
      break;
  }
  scheduleSync();
}

void ScreenReaderMirror::refresh() { scheduleSync(); }

void ScreenReaderMirror::press(QAccessible::Id id) {
  QAccessibleInterface* control = QAccessible::accessibleInterface(id);
  if (!control || !control->isValid() || control->state().disabled) return;
  // A button is clicked at once, inside the page's click: Qt's press action
  // would click it a tenth of a second later, outside the student's gesture,
  // where a browser keeps the click at the marks silent.
  if (auto* button = qobject_cast<QAbstractButton*>(control->object()))
    button->click();
  else if (QAccessibleActionInterface* actions = control->actionInterface())
    actions->doAction(QAccessibleActionInterface::pressAction());
}

void ScreenReaderMirror::type(QAccessible::Id id, const QString& text) {
  QAccessibleInterface* control = QAccessible::accessibleInterface(id);
  if (!control || !control->isValid() || control->state().readOnly) return;
  control->setText(QAccessible::Value, text);
  scheduleSync();
}

// A spin button's key: ArrowUp/Down step once, PageUp/Down ten times, Home
// and End go to the range's ends, as a screen reader's user expects of a
// spin button in a page.
void ScreenReaderMirror::step(QAccessible::Id id, const QString& key) {
  QAccessibleInterface* control = QAccessible::accessibleInterface(id);
  QAccessibleValueInterface* value = control && control->isValid() ? control->valueInterface() : nullptr;
  if (!value) return;
  const int low = value->minimumValue().toInt();
  const int high = value->maximumValue().toInt();
  const int stride = std::max(1, value->minimumStepSize().toInt());
  const int now = value->currentValue().toInt();
  long long next = now;
  if (key == QLatin1String("ArrowUp")) next += stride;
  else if (key == QLatin1String("ArrowDown")) next -= stride;
  else if (key == QLatin1String("PageUp")) next += 10LL * stride;
  else if (key == QLatin1String("PageDown")) next -= 10LL * stride;
  else if (key == QLatin1String("Home")) next = low;
  else if (key == QLatin1String("End")) next = high;
  next = std::clamp<long long>(next, low, std::max(low, high));
  if (next != now) value->setCurrentValue(static_cast<int>(next));
  scheduleSync();
}

void ScreenReaderMirror::choose(QAccessible::Id id, int index) {
  QAccessibleInterface* control = QAccessible::accessibleInterface(id);
  auto* box = control && control->isValid() ? qobject_cast<QComboBox*>(control->object()) : nullptr;
  if (!box || !box->isEnabled() || index < 0 || index >= box->count()) return;
  // As a pick in the box's own list: the box's owner hears of it.
  box->setCurrentIndex(index);
  emit box->activated(index);
  scheduleSync();
}

val ScreenReaderMirror::liveRegion(const char* politeness, const char* id) {
  val region = PageElements::newElement("div");
  region.set("id", val(std::string(id)));
  region.call<void>("setAttribute", val(std::string("aria-live")), val(std::string(politeness)));
  region.call<void>("setAttribute", val(std::string("aria-atomic")), val(std::string("true")));
  root_.call<void>("appendChild", region);
  return region;
}

// The region is emptied and then given the text, so that the same words
// said twice are spoken twice.
void ScreenReaderMirror::announce(const QString& text, bool assertive) {
  if (text.isEmpty()) return;
  const val words = PageElements::string(text);
  kalvor_mirror_say((assertive ? assertive_ : polite_).as_handle(), words.as_handle());
}

void ScreenReaderMirror::announceFocus(QAccessibleInterface* control) {
  // The spin box's edit line has the keyboard for the spin box: the box is
  // what is announced.
  if (QAccessibleInterface* parent = control->parent(); parent && parent->role() == QAccessible::SpinBox)
    control = parent;
  const Kind kind = ScreenReaderRoles::kindOf(control);
  QStringList words{nameOf(control), ScreenReaderRoles::roleWord(control)};
  if (kind == Kind::Field || kind == Kind::Spin || kind == Kind::Choice) words << control->text(QAccessible::Value);
  words.removeAll(QString());
  announce(words.join(QStringLiteral(", ")), false);
}

void ScreenReaderMirror::scheduleSync() {
  if (syncPending_) return;
  syncPending_ = true;
  QTimer::singleShot(0, this, [this] { sync(); });
}

// Mirrors every open window: the main window first, then the settings
// dialog, then any error box; drops what is no longer there.
void ScreenReaderMirror::sync() {
  syncPending_ = false;
  ++generation_;
  QList<QWidget*> open;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) open.append(widget);
  const auto rank = [this](QWidget* widget) {
    if (widget == window_) return 0;
    return widget->inherits("QMessageBox") ? 2 : 1;
  };
  std::stable_sort(open.begin(), open.end(), [&](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
  int index = 0;
  for (QWidget* widget : open) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
    if (!shown || !shown->isValid()) continue;
    val section = node(shown, Kind::Window, windows_, index++);
    PageElements::setAttribute(section, "aria-label", shown->text(QAccessible::Name));
    int inside = 0;
    mirrorChildren(shown, section, inside);
  }
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (it->second.seen == generation_) {
      ++it;
      continue;
    }
    it->second.element.call<void>("remove");
    it = nodes_.erase(it);
  }
}

void ScreenReaderMirror::mirrorChildren(QAccessibleInterface* parent, val& into, int& index) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QAccessibleInterface* child = parent->child(i);
    if (!child || !child->isValid() || child->state().invisible) continue;
    mirrorControl(child, into, index);
  }
}

// Qt names a combo box on Unix (and so in a browser) by its current item;
// the language box has a name of its own, which the mirror gives it.
QString ScreenReaderMirror::nameOf(QAccessibleInterface* control) {
  if (ScreenReaderRoles::kindOf(control) == Kind::Choice)
    if (auto* widget = qobject_cast<QWidget*>(control->object()); widget && !widget->accessibleName().isEmpty())
      return widget->accessibleName();
  return control->text(QAccessible::Name);
}

void ScreenReaderMirror::mirrorControl(QAccessibleInterface* control, val& into, int& index) {
  const Kind kind = ScreenReaderRoles::kindOf(control);
  if (kind == Kind::Skip) {
    mirrorChildren(control, into, index);  // a plain container: its controls stand for it
    return;
  }
  val element = node(control, kind, into, index++);
  const QString name = nameOf(control);
  switch (kind) {
    case Kind::Button:
      PageElements::setText(element, name);
      if (control->state().disabled) PageElements::setAttribute(element, "aria-disabled", QStringLiteral("true"));
      else PageElements::removeAttribute(element, "aria-disabled");
      break;
    case Kind::Text: {
      PageElements::setText(element, name);
      // The stopwatch's reading says that it is the stopwatch.
      const QString description = control->text(QAccessible::Description);
      if (description.isEmpty()) PageElements::removeAttribute(element, "aria-description");
      else PageElements::setAttribute(element, "aria-description", description);
      break;
    }
    case Kind::Field: {
      PageElements::setAttribute(element, "aria-label", name);
      // What the student is typing there stays until it is sent.
      const QString text = control->text(QAccessible::Value);
      if (!PageElements::document()["activeElement"].strictlyEquals(element) &&
          PageElements::toQString(element["value"]) != text)
        element.set("value", PageElements::string(text));
      break;
    }
    case Kind::Spin: {
      PageElements::setAttribute(element, "aria-label", name);
      if (QAccessibleValueInterface* value = control->valueInterface()) {
        PageElements::setAttribute(element, "aria-valuenow", QString::number(value->currentValue().toInt()));
        PageElements::setAttribute(element, "aria-valuemin", QString::number(value->minimumValue().toInt()));
        PageElements::setAttribute(element, "aria-valuemax", QString::number(value->maximumValue().toInt()));
      }
      PageElements::setAttribute(element, "aria-valuetext", control->text(QAccessible::Value));
      break;
    }
    case Kind::List:
      PageElements::setAttribute(element, "aria-label", name);
      mirrorList(control, element);
      break;
    case Kind::Choice:
      PageElements::setAttribute(element, "aria-label", name);
      mirrorChoice(control, element);
      break;
    case Kind::Group: {
      PageElements::setAttribute(element, "aria-label", name);
      int inside = 0;
      mirrorChildren(control, element, inside);
      break;
    }
    case Kind::Image:
      PageElements::setAttribute(element, "aria-label", name);
      break;
    case Kind::Window:
    case Kind::Skip:
      break;
  }
}

// A list's lines as its items. Each catching-up comes by here; the items
// change only with the text.
void ScreenReaderMirror::mirrorList(QAccessibleInterface* control, val& element) {
  const QString text = control->text(QAccessible::Value);
  Node& list = nodes_.at(QAccessible::uniqueId(control));
  if (text == list.lines) return;
  list.lines = text;
  QStringList lines = text.split(QLatin1Char('\n'));
  lines.removeAll(QString());
  while (element["children"]["length"].as<int>() > lines.size())
    element["lastElementChild"].call<void>("remove");
  for (int line = 0; line < lines.size(); ++line) {
    val item = element["children"][line];
    if (item.isUndefined()) {
      item = PageElements::newElement("li");
      element.call<void>("appendChild", item);
    }
    PageElements::setText(item, lines[line]);
  }
}

// A choice's items as the options of a select, each in its own language
// where it names one (the language box: a screen reader says each name in
// its own voice), the current one selected.
void ScreenReaderMirror::mirrorChoice(QAccessibleInterface* control, val& element) {
  auto* box = qobject_cast<QComboBox*>(control->object());
  if (!box) return;
  while (element["options"]["length"].as<int>() > box->count()) element["lastElementChild"].call<void>("remove");
  for (int i = 0; i < box->count(); ++i) {
    val option = element["options"][i];
    if (option.isUndefined()) {
      option = PageElements::newElement("option");
      element.call<void>("appendChild", option);
    }
    PageElements::setText(option, box->itemText(i));
    option.set("value", val(std::to_string(i)));
    const QString language = box->itemData(i).toString();
    if (language.isEmpty()) PageElements::removeAttribute(option, "lang");
    else PageElements::setAttribute(option, "lang", language);
  }
  if (element["selectedIndex"].as<int>() != box->currentIndex()) element.set("selectedIndex", val(box->currentIndex()));
}

// The control's element, made when it is new or of another kind, put at
// `index` in `parent` and marked as seen in this pass.
val ScreenReaderMirror::node(QAccessibleInterface* control, Kind kind, val& parent, int index) {
  const QAccessible::Id id = QAccessible::uniqueId(control);
  auto found = nodes_.find(id);
  if (found != nodes_.end() && found->second.kind != kind) {
    found->second.element.call<void>("remove");
    nodes_.erase(found);
    found = nodes_.end();
  }
  if (found == nodes_.end()) {
    found = nodes_.emplace(id, Node{ScreenReaderRoles::newElementFor(kind), kind, 0, {}}).first;
    // How the page's listeners find the control again.
    found->second.element.call<void>("setAttribute", val(std::string("data-qt")), val(std::to_string(id)));
  }
  Node& made = found->second;
  made.seen = generation_;
  PageElements::placeAt(parent, made.element, index);
  return made.element;
}
