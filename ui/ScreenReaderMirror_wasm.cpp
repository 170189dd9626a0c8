#include "ScreenReader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "MainWindow.h"
#include "MarkSound.h"

namespace {

using emscripten::val;

// JavaScript strings go both ways as UTF-32 (wchar_t is 32 bits here), so
// every Slovak letter comes through whole.
val jsString(const QString& text) { return val(text.toStdWString()); }

val document() { return val::global("document"); }

val newElement(const char* tag) { return document().call<val>("createElement", val(std::string(tag))); }

// Attributes and texts are set only when they change: a screen reader may
// read a changed element again.
void setAttribute(val& element, const char* name, const QString& value) {
  const val current = element.call<val>("getAttribute", val(std::string(name)));
  if (!current.isNull() && QString::fromStdWString(current.as<std::wstring>()) == value) return;
  element.call<void>("setAttribute", val(std::string(name)), jsString(value));
}

void removeAttribute(val& element, const char* name) {
  element.call<void>("removeAttribute", val(std::string(name)));
}

// Names are always set as text, never as markup.
void setText(val& element, const QString& text) {
  if (QString::fromStdWString(element["textContent"].as<std::wstring>()) == text) return;
  element.set("textContent", jsString(text));
}

// Puts `element` at `index` among `parent`'s children, moving it only when
// it is elsewhere.
void placeAt(val& parent, val& element, int index) {
  const val there = parent["children"][index];
  if (!there.isUndefined() && there.strictlyEquals(element)) return;
  parent.call<void>("insertBefore", element, there.isUndefined() ? val::null() : there);
}

// How a control is mirrored.
enum class Kind { Window, Button, Text, Field, Spin, List, Group, Image, Skip };

Kind kindOf(QAccessibleInterface* iface) {
  switch (iface->role()) {
    case QAccessible::Button:
      return Kind::Button;
    case QAccessible::StaticText:
      return Kind::Text;
    case QAccessible::EditableText:
      return iface->state().multiLine ? Kind::List : Kind::Field;
    case QAccessible::SpinBox:
      return Kind::Spin;
    default:
      if (iface->text(QAccessible::Name).isEmpty()) return Kind::Skip;
      return iface->childCount() > 0 ? Kind::Group : Kind::Image;
  }
}

// What a screen reader says of a control when the keyboard moves to it.
QString roleWord(QAccessibleInterface* iface) {
  switch (iface->role()) {
    case QAccessible::Button:
      return QStringLiteral("tlačidlo");
    case QAccessible::EditableText:
      return iface->state().multiLine ? QStringLiteral("zoznam") : QStringLiteral("textové pole");
    case QAccessible::SpinBox:
      return QStringLiteral("číselné pole");
    case QAccessible::Dialog:
      return QStringLiteral("dialógové okno");
    case QAccessible::Window:
    case QAccessible::AlertMessage:
      return QStringLiteral("okno");
    default:
      return {};
  }
}

class Mirror final : public QObject {
public:
  explicit Mirror(MainWindow* window) : QObject(window), window_(window) {
    root_ = newElement("div");
    root_.set("id", val(std::string("kalvor-citac")));
    // Out of sight, not out of the accessibility tree: clipped to nothing
    // (display: none or visibility: hidden would hide it from screen readers).
    root_["style"].set("cssText", val(std::string(
        "position:absolute;left:0;top:0;width:1px;height:1px;margin:-1px;padding:0;border:0;"
        "overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap")));
    windows_ = newElement("div");
    root_.call<void>("appendChild", windows_);

    // The switch, remembered in the page's storage; off until switched on.
    val label = newElement("label");
    val box = newElement("input");
    box.set("type", val(std::string("checkbox")));
    box.call<void>("setAttribute", val(std::string("role")), val(std::string("switch")));
    box.set("id", val(std::string("kalvor-zvuk")));
    box.set("checked", MarkSound::wanted());
    label.call<void>("appendChild", box);
    val caption = newElement("span");
    setText(caption, QStringLiteral(" Zvuk pri ryskách"));
    label.call<void>("appendChild", caption);
    root_.call<void>("appendChild", label);

    // Live regions: what Kalvor says as it happens, politely and at once.
    polite_ = liveRegion("polite", "kalvor-oznam");
    assertive_ = liveRegion("assertive", "kalvor-upozornenie");

    document()["body"].call<void>("appendChild", root_);
    installPageHandlers(root_);

    connect(window, &MainWindow::measurementListed, this,
            [this](const QString& line) { announce(line, false); });
    connect(window, &MainWindow::stopwatchStopped, this,
            [this](const QString& reading) { announce(stopwatchAnnouncement(reading), false); });
  }

  ~Mirror() override { root_.call<void>("remove"); }

  // Qt's accessibility reports a change: the mirror follows on the next
  // turn of the event loop, once for however many changes came together.
  void accessibilityEvent(QAccessibleEvent* event) {
    switch (event->type()) {
      case QAccessible::Focus:
        if (QAccessibleInterface* iface = event->accessibleInterface()) announceFocus(iface);
        break;
      case QAccessible::Alert:
        // An error box: its message at once, before anything else.
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
          const QString message = iface->text(QAccessible::Value);
          announce(message.isEmpty() ? iface->text(QAccessible::Name) : message, true);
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

  void refresh() { scheduleSync(); }

  void press(QAccessible::Id id) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    if (!iface || !iface->isValid() || iface->state().disabled) return;
    // A button is clicked at once, inside the page's click: Qt's press
    // action would click it a tenth of a second later, outside the student's
    // gesture, where a browser keeps the click at the marks silent.
    if (auto* button = qobject_cast<QAbstractButton*>(iface->object()))
      button->click();
    else if (QAccessibleActionInterface* actions = iface->actionInterface())
      actions->doAction(QAccessibleActionInterface::pressAction());
  }

  void type(QAccessible::Id id, const QString& text) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    if (!iface || !iface->isValid() || iface->state().readOnly) return;
    iface->setText(QAccessible::Value, text);
    scheduleSync();
  }

  // A spin button's key: ArrowUp/Down step once, PageUp/Down ten times,
  // Home and End go to the range's ends.
  void step(QAccessible::Id id, const QString& key) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    QAccessibleValueInterface* value = iface && iface->isValid() ? iface->valueInterface() : nullptr;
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

private:
  struct Node {
    val element;
    Kind kind;
    unsigned seen;
    QString lines;  // a list's text, as its items were last made from it
  };

  val liveRegion(const char* politeness, const char* id) {
    val region = newElement("div");
    region.set("id", val(std::string(id)));
    region.call<void>("setAttribute", val(std::string("aria-live")), val(std::string(politeness)));
    region.call<void>("setAttribute", val(std::string("aria-atomic")), val(std::string("true")));
    root_.call<void>("appendChild", region);
    return region;
  }

  // The region is emptied and then given the text, so that the same words
  // said twice are spoken twice.
  void announce(const QString& text, bool assertive) {
    if (text.isEmpty()) return;
    val::global("kalvorMirrorSay")(assertive ? assertive_ : polite_, jsString(text));
  }

  void announceFocus(QAccessibleInterface* iface) {
    // The spin box's edit line has the keyboard for the spin box: the box
    // is what is announced.
    if (QAccessibleInterface* parent = iface->parent(); parent && parent->role() == QAccessible::SpinBox)
      iface = parent;
    QStringList words{iface->text(QAccessible::Name), roleWord(iface)};
    const Kind kind = kindOf(iface);
    if (kind == Kind::Field || kind == Kind::Spin) words << iface->text(QAccessible::Value);
    words.removeAll(QString());
    announce(words.join(QStringLiteral(", ")), false);
  }

  void scheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    QTimer::singleShot(0, this, [this] { sync(); });
  }

  // Mirrors every open window: the main window first, then the settings
  // dialog, then any error box; drops what is no longer there.
  void sync() {
    syncPending_ = false;
    ++generation_;
    QList<QWidget*> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) open.append(widget);
    const auto rank = [this](QWidget* widget) {
      if (widget == window_) return 0;
      return widget->inherits("QMessageBox") ? 2 : 1;
    };
    std::stable_sort(open.begin(), open.end(),
                     [&](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
    int index = 0;
    for (QWidget* widget : open) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      if (!iface || !iface->isValid()) continue;
      val section = node(iface, Kind::Window, windows_, index++);
      setAttribute(section, "aria-label", iface->text(QAccessible::Name));
      int inside = 0;
      mirrorChildren(iface, section, inside);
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

  void mirrorChildren(QAccessibleInterface* parent, val& into, int& index) {
    for (int i = 0; i < parent->childCount(); ++i) {
      QAccessibleInterface* child = parent->child(i);
      if (!child || !child->isValid() || child->state().invisible) continue;
      mirror(child, into, index);
    }
  }

  void mirror(QAccessibleInterface* iface, val& into, int& index) {
    const Kind kind = kindOf(iface);
    if (kind == Kind::Skip) {
      mirrorChildren(iface, into, index);  // a plain container: its controls stand for it
      return;
    }
    val element = node(iface, kind, into, index++);
    const QString name = iface->text(QAccessible::Name);
    switch (kind) {
      case Kind::Button:
        setText(element, name);
        if (iface->state().disabled) setAttribute(element, "aria-disabled", QStringLiteral("true"));
        else removeAttribute(element, "aria-disabled");
        break;
      case Kind::Text: {
        setText(element, name);
        // The stopwatch's reading says that it is the stopwatch.
        const QString description = iface->text(QAccessible::Description);
        if (description.isEmpty()) removeAttribute(element, "aria-description");
        else setAttribute(element, "aria-description", description);
        break;
      }
      case Kind::Field: {
        setAttribute(element, "aria-label", name);
        // What the student is typing there stays until it is sent.
        const QString text = iface->text(QAccessible::Value);
        if (!document()["activeElement"].strictlyEquals(element) &&
            QString::fromStdWString(element["value"].as<std::wstring>()) != text)
          element.set("value", jsString(text));
        break;
      }
      case Kind::Spin: {
        setAttribute(element, "aria-label", name);
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
          setAttribute(element, "aria-valuenow", QString::number(value->currentValue().toInt()));
          setAttribute(element, "aria-valuemin", QString::number(value->minimumValue().toInt()));
          setAttribute(element, "aria-valuemax", QString::number(value->maximumValue().toInt()));
        }
        setAttribute(element, "aria-valuetext", iface->text(QAccessible::Value));
        break;
      }
      case Kind::List: {
        setAttribute(element, "aria-label", name);
        // Each catching-up comes by here; the items change only with the text.
        const QString text = iface->text(QAccessible::Value);
        Node& list = nodes_.at(QAccessible::uniqueId(iface));
        if (text == list.lines) break;
        list.lines = text;
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.removeAll(QString());
        while (element["children"]["length"].as<int>() > lines.size())
          element["lastElementChild"].call<void>("remove");
        for (int line = 0; line < lines.size(); ++line) {
          val item = element["children"][line];
          if (item.isUndefined()) {
            item = newElement("li");
            element.call<void>("appendChild", item);
          }
          setText(item, lines[line]);
        }
        break;
      }
      case Kind::Group: {
        setAttribute(element, "aria-label", name);
        int inside = 0;
        mirrorChildren(iface, element, inside);
        break;
      }
      case Kind::Image:
        setAttribute(element, "aria-label", name);
        break;
      case Kind::Window:
      case Kind::Skip:
        break;
    }
  }

  // The control's element, made when it is new or of another kind, put at
  // `index` in `parent` and marked as seen in this pass.
  val node(QAccessibleInterface* iface, Kind kind, val& parent, int index) {
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    auto found = nodes_.find(id);
    if (found != nodes_.end() && found->second.kind != kind) {
      found->second.element.call<void>("remove");
      nodes_.erase(found);
      found = nodes_.end();
    }
    if (found == nodes_.end()) {
      found = nodes_.emplace(id, Node{newElementFor(kind), kind, 0, {}}).first;
      // How the page's handlers find the control again.
      found->second.element.call<void>("setAttribute", val(std::string("data-qt")),
                                       val(std::to_string(id)));
    }
    Node& made = found->second;
    made.seen = generation_;
    placeAt(parent, made.element, index);
    return made.element;
  }

  static val newElementFor(Kind kind) {
    val element = val::null();
    switch (kind) {
      case Kind::Window:
        element = newElement("section");
        element.call<void>("setAttribute", val(std::string("role")), val(std::string("region")));
        break;
      case Kind::Button:
        element = newElement("button");
        element.set("type", val(std::string("button")));
        break;
      case Kind::Text:
        element = newElement("p");
        break;
      case Kind::Field:
        element = newElement("input");
        element.set("type", val(std::string("text")));
        break;
      case Kind::Spin:
        element = newElement("div");
        element.call<void>("setAttribute", val(std::string("role")), val(std::string("spinbutton")));
        element.call<void>("setAttribute", val(std::string("tabindex")), val(std::string("-1")));
        break;
      case Kind::List:
        element = newElement("ul");
        break;
      case Kind::Group:
        element = newElement("div");
        element.call<void>("setAttribute", val(std::string("role")), val(std::string("group")));
        break;
      case Kind::Image:
      case Kind::Skip:
        element = newElement("div");
        element.call<void>("setAttribute", val(std::string("role")), val(std::string("img")));
        break;
    }
    return element;
  }

  static void installPageHandlers(val& root) { val::global("kalvorMirrorListen")(root); }

  MainWindow* const window_;
  val root_ = val::null();
  val windows_ = val::null();
  val polite_ = val::null();
  val assertive_ = val::null();
  std::unordered_map<QAccessible::Id, Node> nodes_;
  unsigned generation_ = 0;
  bool syncPending_ = false;
};

QPointer<Mirror> theMirror;
QAccessible::UpdateHandler previousHandler = nullptr;

void onAccessibilityEvent(QAccessibleEvent* event) {
  if (theMirror) theMirror->accessibilityEvent(event);
  if (previousHandler) previousHandler(event);
}

// What the page's elements call back.
void press(double id) {
  if (theMirror) theMirror->press(static_cast<QAccessible::Id>(id));
}
void type(double id, std::wstring text) {
  if (theMirror) theMirror->type(static_cast<QAccessible::Id>(id), QString::fromStdWString(text));
}
void step(double id, std::wstring key) {
  if (theMirror) theMirror->step(static_cast<QAccessible::Id>(id), QString::fromStdWString(key));
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvor_mirror) {
  emscripten::function("kalvorMirrorPress", &press);
  emscripten::function("kalvorMirrorType", &type);
  emscripten::function("kalvorMirrorStep", &step);
}

// The page's side (ScreenReader_wasm.js): the live regions' speech, and one
// listener on the mirror for its buttons, field, spin buttons and switch.
extern "C" void kalvor_mirror_define_page_side();

void installScreenReaderSupport(MainWindow* window) {
  if (theMirror) return;
  kalvor_mirror_define_page_side();
  theMirror = new Mirror(window);
  // Qt hands its accessibility events on only while accessibility is
  // active; in the browser nothing else switches it on.
  if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
    platform->setActive(true);
  previousHandler = QAccessible::installUpdateHandler(&onAccessibilityEvent);
  theMirror->refresh();
}
